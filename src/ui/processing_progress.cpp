/*
 * Holds the one shared progress state and the mutex every ProgressLock takes.
 */
#include "ui/processing_progress.h"

namespace {
std::mutex g_progress_lock;
ProcessingProgress g_progress;
}  // namespace

ProgressLock::ProgressLock() : hold_(g_progress_lock) {}

ProcessingProgress& ProgressLock::state() { return g_progress; }
