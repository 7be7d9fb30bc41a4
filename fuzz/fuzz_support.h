#pragma once

// What every fuzz target shares: the application object made once, a scratch
// folder in memory for readers that only take a path, and settings there too.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace zv::fuzz {

// Once per process: an offscreen QApplication, and the data and config folders
// (settings included) moved into the scratch folder, so the program's own
// folders are never read or changed.
void start(int* argc, char*** argv);

// The scratch folder (in /dev/shm where it exists).
QString scratchFolder();

// Writes the bytes to `name` in the scratch folder and returns its path; the
// reader under test then opens it as a user's file.
QString writeScratch(const QString& name, const std::uint8_t* data, std::size_t size);

// Writes the bytes to `name` in the application data folder (created when
// missing), where the libraries look for their files.
QString writeData(const QString& folder, const QString& name, const std::uint8_t* data, std::size_t size);

// Removes every file of a data subfolder, so one input never sees the last.
void clearData(const QString& folder);

} // namespace zv::fuzz

// libFuzzer's entry points; the replay program calls the same two.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
