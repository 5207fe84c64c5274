// The nine running actions a human can hold in its action memory.
#pragma once

#include "humans/approach_actions.h"
#include "humans/attack_actions.h"
#include "humans/avoid_actions.h"
#include "humans/exchange_action.h"
#include "humans/explore_action.h"
#include "humans/human_action.h"
