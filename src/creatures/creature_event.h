// A typed multicast event for creatures: listeners run synchronously inside `invoke`, in the order they
// listened. Typed (rather than the dynamic `Event`) because its arguments include the ticker's generator,
// which listeners draw from.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qm {

template <class... Args>
class CreatureEvent {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerRef = std::shared_ptr<const Handler>;

    // Appends the handler; returns the handle `remove_listener` takes.
    HandlerRef listen(Handler handler) {
        handlers_.push_back(std::make_shared<const Handler>(std::move(handler)));
        return handlers_.back();
    }
    // Removes the first entry of this handler; false when it is not there.
    bool remove_listener(const HandlerRef& handler) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (*it == handler) {
                handlers_.erase(it);
                return true;
            }
        }
        return false;
    }
    void clear() { handlers_.clear(); }
    std::size_t listener_count() const { return handlers_.size(); }

    // Calls the handlers listening now; one that listens or leaves during the call changes the next call only.
    void invoke(Args... args) const {
        if (handlers_.empty()) return;
        const std::vector<HandlerRef> snapshot = handlers_;
        for (const HandlerRef& h : snapshot) (*h)(args...);
    }

private:
    std::vector<HandlerRef> handlers_;
};

}  // namespace qm
