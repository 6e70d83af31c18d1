/*
 * Snapshots the record counts; the index carries its own count.
 */
#include "data/data_set.h"

void CountRecords(DataSet& d) {
  d.personCount = PersonCount(d.data);
  d.marriageCount = MarriageCount(d.data);
  d.messageCount = MessageCount(d.data);
  d.locationCount = LocationCount(d.data);
}
