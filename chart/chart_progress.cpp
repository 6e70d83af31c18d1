/*
 * Words the left-out count; only 1 is singular, so 0 gives "0 persons are".
 */
#include "chart/chart_progress.h"

std::string LeftOutText(int leftOut) {
  return std::to_string(leftOut) + (leftOut == 1 ? " person is" : " persons are") + " left out of the chart";
}
