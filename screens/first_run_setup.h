// First-run setup: creates FOPTIONS.DT4 from the first-run values.
#pragma once

struct Program;

// Asks for colour or monochrome (not on a monochrome display), sets the
// first-run values, explains where the files live, asks for the data path
// and writes the options file.
void FirstRunSetup(Program& p);
