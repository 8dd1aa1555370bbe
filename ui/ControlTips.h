#pragma once

class TForm1;

// The short tips the window's controls show when the pointer rests on them: what each
// does and which keys it takes. Set once, when the window is made.
void SetControlTips(TForm1& form);
