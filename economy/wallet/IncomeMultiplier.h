// What a sum of money earned in the world pays once the player's income stat is applied: the
// money stack, a fought thief and the rewarded money button all pay this way.
#pragma once

namespace zorrel::economy {

// The stat counts by its whole part, truncated toward zero (1.9 pays as 1, 2.0 as 2; below 1 pays
// nothing), and the product is exact, clamped to 0 and the int maximum.
int ApplyIncomeMultiplier(int money, float incomeMultiplier);

}  // namespace zorrel::economy
