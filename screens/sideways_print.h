// Sideways graphics printing, the interactive side: the shadow, letter-width
// and letter-height questions.
// The bit images are the sideways writer's (output/sideways_writer.h).
#pragma once

#include "chart/chart_model.h"
#include "output/sideways_writer.h"
#include "screens/output_state.h"

// Settles the sideways form: asks the shadow, letter-width and (for charts
// of fewer than 4 generations) letter-height questions and computes the
// margin string into the plan's sideways settings; the form and the answers
// hold for the second section too.
void SetUpSideways(Console& con, const Chart& chart, OutputState& out);

