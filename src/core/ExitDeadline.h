#pragma once
// The last step of a program that has done and saved everything: whatever its libraries do
// while they tear down (the browser engine waits there for reads that may never end), the
// process ends with its status within the given time.
#include <chrono>

void EndWithin(std::chrono::milliseconds limit, int exitCode);
