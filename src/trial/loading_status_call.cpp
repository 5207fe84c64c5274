/*
 * A single function-local static holds the setter and the last text, so loading_status_set keeps
 * the text even before start-up installs a setter.
 */
#include "trial/loading_status_call.h"

#include <utility>

namespace qm {

namespace {

struct LoadingStatusCall {
    LoadingStatusSetter setter;
    std::string last;
};

LoadingStatusCall& call() {
    static LoadingStatusCall c;
    return c;
}

}  // namespace

void set_loading_status_setter(LoadingStatusSetter setter) { call().setter = std::move(setter); }

void loading_status_set(std::string_view text) {
    call().last = std::string(text);
    if (call().setter) call().setter(text);
}

const std::string& loading_status_last_text() { return call().last; }

}  // namespace qm
