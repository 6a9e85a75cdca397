#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

namespace platform {

struct ReportItem;

// What a run keeps for each layout item, found by the item's address. A run asks for
// the same few items row after row: the ones asked for last sit in a small table in
// front of the map, found without hashing.
template <typename Value>
class ItemMap {
public:
    // The item's value, default-made the first time. It stays where it is.
    Value &operator[](const ReportItem *item)
    {
        Recent &recent = m_recent[(reinterpret_cast<std::uintptr_t>(item) >> 4) % m_recent.size()];
        if (recent.item != item)
            recent = {item, &m_values[item]};
        return *recent.value;
    }

private:
    struct Recent {
        const ReportItem *item = nullptr;
        Value *value = nullptr;
    };
    std::array<Recent, 64> m_recent{};
    std::unordered_map<const ReportItem *, Value> m_values;
};

} // namespace platform
