// What the animal code ties to species, by record index of the shipped
// "AnimalData.ini" (male 2k, female 2k + 1 of species k): the voice line
// that announces a charge, and which species throw fur when they collapse.
#pragma once

// A record index the data can hold: 0 to ANIMAL_RECORDS - 1.
bool AnimalRecordValid(int record);
// The voice rows naming the record's species (either sex) as it charges:
// their count (0 for a species without its own line) and the rows.
int AnimalChargeVoiceRows(int record, const int **rows);
bool AnimalThrowsFur(int record);
