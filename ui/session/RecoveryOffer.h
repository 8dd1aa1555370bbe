#pragma once

class TForm1;

// At start, offers back the work windows left unsaved when they ended without closing
// (a crash, a kill, a power cut), one box each: restored work comes back as a changed
// document of the file it belonged to; discarded work is gone. Once one is restored the
// rest wait for the next window. A recovery file that cannot be read is set aside and
// named in a box.
void OfferLeftWork(TForm1& form);
