#pragma once
// The saved keys of the arm, the fuel and the selling zone: their names are part of the save files and
// never change.
namespace cubedig::ExcavatorKeys {
inline constexpr const char* SellFirstTimeRV = "Sell_First_Time_RV";  // the first boosted-selling offer is still to come (1)
}  // namespace cubedig::ExcavatorKeys
