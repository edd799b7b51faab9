#pragma once

// For a program that does one job and exits; called once, before the job. Memory that is freed stays with the
// process for reuse, and a heap that outgrows a few megabytes gets huge pages where the system has them.
// Otherwise a large conversion spends more time in page faults than in converting.
void TuneHeapForOneJob();
