#pragma once

#include <optional>
#include <utility>

namespace testsupport {

// The exception of type E that the action threw, or none when it returned; an exception
// of another type passes through and fails the test.
//   const auto e = raised<platform::Error>([&] { q.open(); });
//   QVERIFY(e);
//   QCOMPARE(e->message(), ...);
template<typename E, typename Action>
std::optional<E> raised(Action &&action)
{
    try {
        std::forward<Action>(action)();
    } catch (const E &e) {
        return e;
    }
    return std::nullopt;
}

} // namespace testsupport
