#pragma once

class TForm1;
struct Design;

// The short tips the window's controls show when the pointer rests on them: what each
// does and which keys it takes. Set once, when the window is made.
void SetControlTips(TForm1& form);

// The segment count's tip, with the length and dimension of the curve `design` makes
// (CurveMeasures.h), as they stand: shown again at every edit.
void ShowCurveMeasures(TForm1& form, const Design& design);
