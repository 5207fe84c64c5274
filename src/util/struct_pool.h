// Hands out records for short-lived use and takes them all back at once, so a search that needs many small
// records per run reuses those of the previous run. `Record` is a reference type (a shared_ptr or an RValue
// struct): the pool keeps every record it has made for as long as it lives.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace qm {

template <class Record, class... Args>
class StructPool {
public:
    using Create = std::function<Record(const Args&...)>;
    using Replace = std::function<void(Record&, const Args&...)>;

    // A pool whose default callbacks make an empty record and re-initialise nothing.
    StructPool() = default;
    StructPool(Create create, Replace replace) : _create(std::move(create)), _replace(std::move(replace)) {}

    // A record made from the arguments: the one made reusable last when there is one (re-initialised by
    // `_replace`), else a new one from `_create`.
    Record create_new(const Args&... args) {
        Record record;
        if (num_expired > 0) {
            record = expired[num_expired - 1];
            --num_expired;
            if (_replace) _replace(record, args...);
        } else if (_create) {
            record = _create(args...);
        }
        live.push_back(record);
        return record;
    }

    // Makes every record handed out since the last call reusable.
    void expire_all() {
        if (expired.size() < num_expired + live.size()) expired.resize(num_expired + live.size());
        for (std::size_t i = 0; i < live.size(); ++i) expired[num_expired + i] = live[i];
        num_expired += live.size();
        live.clear();
    }

    std::size_t num_expired = 0;
    // Only the first `num_expired` entries count; later ones are left-overs overwritten by later expiries.
    std::vector<Record> expired;
    std::vector<Record> live;
    Create _create;
    Replace _replace;
};

template <class Record, class... Args>
StructPool<Record, Args...> make_struct_pool(typename StructPool<Record, Args...>::Create create,
                                             typename StructPool<Record, Args...>::Replace replace) {
    return StructPool<Record, Args...>(std::move(create), std::move(replace));
}

}  // namespace qm
