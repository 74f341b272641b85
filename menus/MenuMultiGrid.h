// What the multiplayer result screens share: the winners of a versus round,
// the text that names them, and the round-over screens with their
// statistics grid (a 2 x 2 grid, player i at column i mod 2, row i div 2,
// empty cells for players who did not join).
#pragma once

#include <cstdint>

class DS2SAMPLE;
class ENTTMB1GAME;
class TMB1MENUBASE;

enum { MULTI_PLAYERS = 4 };

// Player i's name, as every screen of a multiplayer round shows it, the
// join screens and the results alike: "Player 1" to "Player 4", whatever
// drives that player.
void MultiPlayerName(char16_t *out, int size, int player);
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

// The round-over screens' opening: player control off, every rumble stopped,
// the tick sample into *tick (the caller releases it); the rules, null when
// none live.
ENTTMB1GAME *MultiRoundOverBegin(TMB1MENUBASE *menu, DS2SAMPLE **tick);
// The round-over screen: the four-player dialog, the statistics grid, the
// accept button at acceptY linked and focused, the arrow cursor and the
// results music.
void MultiRoundOverBuild(TMB1MENUBASE *menu, ENTTMB1GAME *rules, DS2SAMPLE *tick, bool labelsFirst, int acceptY);
