#pragma once

#include "platform/db/Query.h"

namespace platform {

// Keeps a query's controls from hearing its notices for the scope: they hear again,
// with one notice of each kind, when it is left, by a throw too.
class ControlsDisabled {
public:
    explicit ControlsDisabled(Query &query) : m_query(query) { m_query.disableControls(); }
    ~ControlsDisabled() { m_query.enableControls(); }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    Query &m_query;
};

} // namespace platform
