/*
 * Chooses the channel's line end by destination and ties flushing to the console's waits.
 */
#include "screens/output_target.h"

std::string ChannelLineEnd(const OutputTarget& tgt, const Options& opt) {
  return tgt.destination == Destination::Display ? std::string("\r") : LineEndFor(opt.num[opt::CRLF]);
}

void FlushChannelBeforeWaits(Console& con, OutputTarget& tgt) {
  // The hook keeps a reference, so tgt must outlive its use by con.
  con.beforeWait = [&tgt] { Flush(tgt.out); };
}
