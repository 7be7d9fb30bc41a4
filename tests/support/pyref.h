/*
 * Hands an array to a Python script and returns the array it writes back, using raw files in a
 * temporary folder of its own. The call blocks until the interpreter ends, and a nonzero exit code
 * becomes an exception.
 */
#pragma once

// Reference values from numpy/scipy: the script reads the input array from the
// file named by sys.argv[1] (float64, native order) and writes its answer as
// float64 to sys.argv[2].

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace zv::test {

inline std::vector<double> pythonRef(const std::string& script, const std::vector<double>& input)
{
    namespace fs = std::filesystem;
    std::random_device rd;
    // Two random numbers keep tests running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("zvref-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir);
    const fs::path in = dir / "in.bin", out = dir / "out.bin", py = dir / "ref.py";
    {
        // The blocks close both files, which flushes them before Python reads them.
        std::ofstream f(in, std::ios::binary);
        f.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size() * sizeof(double)));
    }
    {
        std::ofstream f(py);
        // The script can count on sys, np and the input as x.
        f << "import sys\nimport numpy as np\n"
             "x = np.fromfile(sys.argv[1], dtype=np.float64)\n"
          << script << "\n";
    }
    const std::string cmd = std::string(ZV_PYTHON) + " " + py.string() + " " + in.string() + " " + out.string();
    const int rc = std::system(cmd.c_str());
    std::vector<double> result;
    if (rc == 0) {
        // Opened at the end so that tellg() gives the size: 24 bytes make 3 doubles.
        std::ifstream f(out, std::ios::binary | std::ios::ate);
        const auto size = static_cast<std::size_t>(f.tellg());
        result.resize(size / sizeof(double));
        f.seekg(0);
        f.read(reinterpret_cast<char*>(result.data()), static_cast<std::streamsize>(result.size() * sizeof(double)));
    }
    // Removed before the throw, so a failed script leaves no folder behind.
    fs::remove_all(dir);
    if (rc != 0)
        throw std::runtime_error("python reference failed: " + cmd);
    return result;
}

} // namespace zv::test
