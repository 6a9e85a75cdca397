#pragma once

class QWidget;

namespace platform {

// Writes what the user typed into a data-aware control (or a grid's open cell
// editor) into its field now, as leaving the control would.
void writePendingInput(QWidget *control);

} // namespace platform
