#pragma once

// The current user's restrictions, as the server keeps them.
struct Restricoes {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Reads them on a statement of its own on "Data_Base"; a failure propagates.
Restricoes LeRestricoes();
