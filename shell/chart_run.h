// The road of one chart from the main menu's B back to the menu: printer
// check, output channel, request dialogue, loading, layout, drawing and
// output of one or two sections.
#pragma once

struct Program;

// Returns when the chart is done or ended early; the menu then closes the
// output channel.
void RunChart(Program& p);
