/*
 * Supplies the default economy settings: level and life limits, chapter waits, power-up prices and
 * pack sizes, effect durations and ad pacing. The numbers are kept as text, so each reader parses
 * its value at the point of use, and a replacement must stay parseable there. Data_Vault holds the
 * process-wide instance.
 */
#pragma once
#include "zorvik/data/adsPlacementsClass.h"

#include <string>

// Fixed numbers of the economy, as text (parsed where used). Remote configuration may
// override them at start.
struct ConstantsClass {
  std::string TotalLevels = "50";
  std::string MinutesToRecoverALife = "15";
  std::string MaxLives = "12";
  // The waits double from chapter to chapter: 172800 s is 2 days, twice that is 345600, and so on
  // up to 2764800 for the castle.
  std::string Chapter2UnlockTimeSpan = "172800";   // seconds, 2 days
  std::string Chapter3UnlockTimeSpan = "345600";   // 4 days
  std::string Chapter4UnlockTimeSpan = "691200";   // 8 days
  std::string Chapter5UnlockTimeSpan = "1382400";  // 16 days
  std::string CastleUnlockTimeSpan = "2764800";    // 32 days
  std::string ChapterUnlock_CalculationReferenceValue = "172.8";
  std::string Lives_CalculationReferenceValue = "60";

  std::string PowerUps_TimeSlowers_A_CostInDiamonds = "100";
  std::string PowerUps_TimeSlowers_B_CostInDiamonds = "235";
  std::string PowerUps_TimeSlowers_C_CostInDiamonds = "450";
  std::string PowerUps_TimeSlowers_D_CostInDiamonds = "1000";
  std::string PowerUps_PathShowers_A_CostInDiamonds = "100";
  std::string PowerUps_PathShowers_B_CostInDiamonds = "235";
  std::string PowerUps_PathShowers_C_CostInDiamonds = "450";
  std::string PowerUps_PathShowers_D_CostInDiamonds = "1000";

  // Pack sizes pair with the costs above by letter: pack A gives 2 for 100 diamonds (50 each),
  // pack D gives 25 for 1000 (40 each).
  std::string PowerUps_TimeSlowers_A_Count = "2";
  std::string PowerUps_TimeSlowers_B_Count = "5";
  std::string PowerUps_TimeSlowers_C_Count = "10";
  std::string PowerUps_TimeSlowers_D_Count = "25";
  std::string PowerUps_PathShowers_A_Count = "2";
  std::string PowerUps_PathShowers_B_Count = "5";
  std::string PowerUps_PathShowers_C_Count = "10";
  std::string PowerUps_PathShowers_D_Count = "25";

  std::string PowerUps_TimeSlowers_MaxLimit = "999";
  std::string PowerUps_PathShowers_MaxLimit = "999";

  // Seconds a used power-up stays in effect.
  std::string Extras_TimeSlower_EffectDuration = "30";
  std::string Extras_PathShower_EffectDuration = "30";

  std::string rewardedVideoPacing_in_minutes = "0";
  std::string interstitialAdPacing_in_minutes = "15";
  std::string freeTimeSecs = "15";
  adsPlacementsClass adsPlacements;
  std::string interveningAds = "ON";
};
