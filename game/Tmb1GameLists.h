// The shared record lists the rules class holds from its declaration to its
// release; each pointer is null when the class is not declared.
#pragma once

class ACCINFOLIST;
class ACHIEVEMENTINFOLIST;
class ANIMALINFOLIST;
class WEAPONINFOLIST;

struct TMB1LISTS {
  ACCINFOLIST *accessories;
  WEAPONINFOLIST *weapons;
  ANIMALINFOLIST *animals;
  ACHIEVEMENTINFOLIST *achievements;
};

const TMB1LISTS *Tmb1GameLists();
