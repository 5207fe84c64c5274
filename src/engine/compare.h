// Tolerant number comparison used wherever game code compares numbers. Two numbers are equal when they differ
// by no more than the comparison epsilon (1e-05 unless changed); `min` and `max` stay exact.
#pragma once

namespace engine {

double math_get_epsilon();
void math_set_epsilon(double epsilon);

bool eq(double a, double b);
bool ne(double a, double b);
bool lt(double a, double b);
bool le(double a, double b);
bool gt(double a, double b);
bool ge(double a, double b);

}  // namespace engine
