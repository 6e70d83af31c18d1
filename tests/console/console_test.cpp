/*
 * Prints a full 80-column row and a line end on row 24, and expects one scroll, not two.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "console/scripted_backend.h"

TEST(ConsolePrint, EightyCharactersAndLineEndAdvanceOneRow) {
  TestConsole t;
  ConLocate(t.con, 24, 1);
  ConPrint(t.con, std::string(80, 'x') + "\n");
  EXPECT_EQ(ConRowText(t.con, 0, 23), std::string(80, 'x'));
  EXPECT_EQ(ConRowText(t.con, 0, 24), std::string(80, ' '));
  EXPECT_EQ(t.con.row, 24);
}
