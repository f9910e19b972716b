#pragma once
// Where the analytics services put their records: the store's outbox, stamped with the host's
// clock. They reach the database with the store's next Save(). Without a store they are dropped.
#include <functional>
#include <string_view>
#include <utility>

namespace Engine::Store {
class KeyValueStore;
}

namespace Engine::Analytics {

class Outbox {
public:
    using Clock = std::function<double()>;

    Outbox(Store::KeyValueStore* store, Clock clock) : store_(store), clock_(std::move(clock)) {}

    void Write(std::string_view service, std::string_view kind, std::string_view status, std::string_view name);

private:
    Store::KeyValueStore* store_;
    Clock clock_;
};

}  // namespace Engine::Analytics
