// What the multiplayer result screens share: the winners of a versus round,
// the text that names them, and the statistics grid of the round-over
// screens (a 2 x 2 grid, player i at column i mod 2, row i div 2, empty
// cells for players who did not join).
#pragma once

#include <cstdint>

class DS2SAMPLE;
class ENTTMB1GAME;
class TMB1MENUBASE;

enum { MULTI_PLAYERS = 4 };

// The active players with the highest score, in player order; their count.
int MultiWinners(const bool active[MULTI_PLAYERS], const int scores[MULTI_PLAYERS], int winners[MULTI_PLAYERS]);
// The winner line: string 224 with the one winner's number, or the tie
// strings 9, 10 and 11 with two, three or four numbers; damaged strings
// print the numbers plainly.
void MultiWinnerText(char16_t *out, int size, const int *winners, int count);
// The grid of every active player's shots, kills, hit percentage and score
// (its ticker looping the tick sample, which the caller owns); with
// labelsFirst the labels are made before the tickers.
void MultiStatsGrid(TMB1MENUBASE *menu, ENTTMB1GAME *rules, DS2SAMPLE *tick, bool labelsFirst);
