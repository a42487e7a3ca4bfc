#pragma once

// Makes the calling thread, and every thread it starts from then on, give way to the others
// when the processor is busy: for work that must never slow the frame loop down.
void giveWayToForeground();
