#pragma once

namespace platform {

// Types of fields and parameters as the module sees them: every number is a Float
// (read as double); Memo and Blob are unbounded text and bytes.
enum class DataType {
    Unknown,
    String,
    Float,
    Boolean,
    Date,
    DateTime,
    Memo,
    Blob,
};

} // namespace platform
