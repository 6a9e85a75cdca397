#pragma once

#include <QAnyStringView>

#include <utility>

namespace platform {

// Creates a T owned by `owner` (its Qt parent, passed last to T's constructor after
// `args`) under the component name `name`, by which forms, tests and translations find it.
template<typename T, typename Owner, typename... Args>
T *createNamed(Owner *owner, QAnyStringView name, Args &&...args)
{
    T *component = new T(std::forward<Args>(args)..., owner);
    component->setObjectName(name);
    return component;
}

} // namespace platform
