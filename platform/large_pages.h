// Large pages for the heap: a drawing of a million entities keeps tens of megabytes of records that
// every redraw walks through, and with 4 KB pages most of that walk waits for address translations.
#pragma once

namespace planorex {

// Once at start-up, before the drawing is made: the heap then grows in large steps, whose untouched
// memory NoteHeapGrowth asks large pages for. Does nothing where the host has no such pages.
void UseLargePagesForHeap();

// After an allocation that may have grown the heap, before its memory is first written.
void NoteHeapGrowth();

}  // namespace planorex
