// What the animal code ties to animal records (AID_*: male 2k, female
// 2k + 1 of the k-th species): the voice line that announces a charge, the
// small species that throw fur when they collapse, and the one whose box
// reaches higher than its model.
#pragma once

// A record index the data can hold: 0 to ANIMAL_RECORDS - 1.
bool AnimalRecordValid(int record);
// The voice rows naming the record's species as it charges: their count
// (0 for a record without its own line) and the rows.
int AnimalChargeVoiceRows(int record, const int **rows);
bool AnimalThrowsFur(int record);
// The top of the record's local box when the species fixes one (the
// model's z), else the model's own top: default.
float AnimalBoxTop(int record, float modelTop);
