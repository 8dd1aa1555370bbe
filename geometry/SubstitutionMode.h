#pragma once

// Which templates replace the segments of a polyline, coded as
// 2 * (template 1 in use) + (template 2 in use).
enum SubstitutionMode : int {
    ModeNone = 0,       // no template: nothing is built
    ModeTemplate2 = 1,  // every segment takes template 2
    ModeTemplate1 = 2,  // every segment takes template 1
    ModeAlternate = 3,  // segments 1, 3, 5, ... (counting from 1) take template 1, the others template 2
};

constexpr SubstitutionMode ModeOf(bool template1InUse, bool template2InUse) {
    return static_cast<SubstitutionMode>(2 * int{template1InUse} + int{template2InUse});
}
