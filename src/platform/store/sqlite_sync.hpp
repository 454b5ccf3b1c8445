#pragma once
// How long a SqliteStore write waits for the disk before it returns (SQLite's `synchronous` in WAL mode).
//   normal: the write is in the WAL file (the OS page cache) when it returns. It survives the game being
//           killed or crashing. After an OS crash or power cut the file is still consistent, but the writes
//           since the last checkpoint may be lost. No fsync per write, so a write costs microseconds.
//   full:   every write also fsyncs the WAL, so it survives an OS crash or power cut as well, at the cost
//           of one fsync per write (store_bench measures both; on slow disks an fsync takes milliseconds).
// normal is the default: the game itself crashing is the common failure, and a frame stalled on fsync
// for every saved value costs more than losing the last seconds of progress to a power cut.
namespace platform {

enum class SqliteSync { normal, full };

// Whether a SqliteStore may write its file. read_only opens it the way a file that refuses writes
// is opened: its values are read and the game plays on from memory.
enum class SqliteAccess { read_write, read_only };

}  // namespace platform
