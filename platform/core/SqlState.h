#pragma once

// The server's error codes the code names or branches on, kept in one place.
namespace platform::sqlstate {

inline constexpr char connectionExceptionClass[] = "08";
inline constexpr char unableToConnect[] = "08001";
inline constexpr char connectionFailure[] = "08006";
// The server ended the session (terminated, shut down, or not yet accepting it).
inline constexpr char adminShutdown[] = "57P01";
inline constexpr char crashShutdown[] = "57P02";
inline constexpr char cannotConnectNow[] = "57P03";

inline constexpr char foreignKeyViolation[] = "23503";
inline constexpr char uniqueViolation[] = "23505";
inline constexpr char checkViolation[] = "23514";
inline constexpr char lockNotAvailable[] = "55P03";
inline constexpr char serializationFailure[] = "40001";

inline constexpr char activeSqlTransaction[] = "25001";
inline constexpr char inFailedSqlTransaction[] = "25P02";
// Among others: a prepared plan whose result type changed since it was prepared.
inline constexpr char featureNotSupported[] = "0A000";
inline constexpr char outOfMemory[] = "53200";

} // namespace platform::sqlstate
