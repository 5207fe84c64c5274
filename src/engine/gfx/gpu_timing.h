// GPU time per pass of the frame, measured with GL timer queries, for benchmarks and diagnosis. Off by default:
// while off every call returns at once, so the frame's batching is untouched. While on, each pass boundary
// flushes the batch, so that the work drawn in a pass is timed by that pass's query.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Turning it on needs a GL context with timer queries; false (and stays off) without one.
bool gpu_timing_enable(bool on);
bool gpu_timing_enabled();
// Ends the running pass and starts timing the one named; passes of the same name add up.
void gpu_pass_begin(std::string_view name);
void gpu_pass_end();
// Milliseconds of GPU time per pass name since the last collection, in the order the names first came; waits
// for the GPU to finish the queries.
std::vector<std::pair<std::string, double>> gpu_timing_collect();
// Waits until the GPU has drawn everything submitted (so that a frame's wall time includes its drawing).
void gpu_finish();

}  // namespace engine
