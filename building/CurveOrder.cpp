/*
 * Turns a design into the build's order; PutTemplates must fill both polylines first, since
 * OrderOf only ties the order to them.
 */
#include "CurveOrder.h"

#include "design/Design.h"

void PutTemplates(const Design& design, PolyLine& template1, PolyLine& template2) {
    PutShape(design.templates[0], template1);
    PutShape(design.templates[1], template2);
}

CurveOrder OrderOf(const Design& design, const PolyLine& template1, const PolyLine& template2) {
    return {ModeOf(design), template1, template2, design.steps, design.width, design.height, design.base};
}
