#pragma once

#include "platform/support/Types.h"

// For a program that does one job and exits; called once, before the job, with the size of the job's input.
// Memory that is freed stays with the process for reuse, and the heap of a job whose input is large enough
// for it to outgrow a few megabytes gets huge pages where the system has them. Otherwise a large conversion
// spends more time in page faults than in converting.
void TuneHeapForOneJob(int64 inputSize);
