/*
 * Declares the interface's text keys once, as a macro list, and derives from it an enumeration, a
 * count and, where the list is expanded again, a table of names. The list takes another macro as
 * its argument and applies it to each key, so what comes out depends on the helper passed in. A
 * key's numeric value is its position in the list, and that position is also its index in the name
 * table. Lookups go from key to name by index and from name to key by search. To add a key, add
 * one X(...) entry and the rest follows at the next build.
 */
#pragma once
// The text keys of the interface, in declared order. A caller converts a key to its name
// and looks that name up; the name is the key in the texts file.
#include <optional>
#include <string_view>

// One list drives the enumeration and its names, so the two cannot drift apart.
#define ZORVIK_TEXT_KEYS(X)                                             \
  X(dKey_buttonTxt_ok)                                                  \
  X(dKey_buttonTxt_start)                                               \
  X(dKey_tagsTxt_new)                                                   \
  X(dKey_tagsTxt_welcomeBack)                                           \
  X(dKey_loadingScreenText)                                             \
  X(dKey_winningPanel_levelCompletedTxt)                                \
  X(dKey_winningPanel_loadingTxt)                                       \
  X(dKey_storePanel_storeTitle)                                         \
  X(dKey_storePanel_powerUpsTitle)                                      \
  X(dKey_storePanel_powerUpsBtnTxt)                                     \
  X(dKey_buttonTxt_free15Diamonds)                                      \
  X(dKey_newUserPanel_messageTxt)                                       \
  X(dKey_newUserPanel_inputFieldPlaceHolderTxt)                         \
  X(dKey_newUserPanel_acceptTxt)                                        \
  X(dKey_newUserPanel_termsOfServiceTxt)                                \
  X(dKey_supportPanel_messageTxt)                                       \
  X(dKey_buttonTxt_yes)                                                 \
  X(dKey_buttonTxt_no)                                                  \
  X(dKey_msgTxt_exitGame)                                               \
  X(dKey_msgTxt_exit)                                                   \
  X(dKey_msgTxt_level)                                                  \
  X(dKey_msgTxt_downloadChapter)                                        \
  X(dKey_msgTxt_continue)                                               \
  X(dKey_msgTxt_interactiveSupport)                                     \
  X(dKey_msgTxt_selectLanguage)                                         \
  X(dKey_msgTxt_comingSoon)                                             \
  X(dKey_msgTxt_enterYourName)                                          \
  X(dKey_msgTxt_playingTheGameConfirmsThatYouAgreeTo)                   \
  X(dKey_msgTxt_enterHere)                                              \
  X(dKey_msgTxt_accept)                                                 \
  X(dKey_msgTxt_termsOfService)                                         \
  X(dKey_msgTxt_areYouSure)                                             \
  X(dKey_msgTxt_warnings)                                               \
  X(dKey_msgTxt_fileDeletionIsPermanentAndCannotBeUndone)               \
  X(dKey_msgTxt_youWillLoseAllYourPlayProgressRewardsAndPurchasedItems) \
  X(dKey_msgTxt_privacyPolicy)                                          \
  X(dKey_msgTxt_credits)                                                \
  X(dKey_msgTxt_welcomeBack)                                            \
  X(dKey_msgTxt_noMoreTime)                                             \
  X(dKey_msgTxt_noMoreEggs)                                             \
  X(dKey_msgTxt_youHave)                                                \
  X(dKey_msgTxt_eggsReady)                                              \
  X(dKey_msgTxt_allEggsReady)                                           \
  X(dKey_buttonTxt_freeEgg)                                             \
  X(dKey_msgTxt_getOneEgg)                                              \
  X(dKey_msgTxt_getAllEggs)                                             \
  X(dKey_msgTxt_playerName)                                             \
  X(dKey_msgTxt_referenceId)                                            \
  X(dKey_msgTxt_totalScore)                                             \
  X(dKey_msgTxt_totalStars)                                             \
  X(dKey_msgTxt_highestLevel)                                           \
  X(dKey_msgTxt_timePlayed)                                             \
  X(dKey_msgTxt_playerFile)                                             \
  X(dKey_msgTxt_deleteFile)                                             \
  X(dKey_msgTxt_googleSavedData)                                        \
  X(dKey_msgTxt_loadIt)                                                 \
  X(dKey_msgTxt_score)                                                  \
  X(dKey_msgTxt_youWillBeGetting)                                       \
  X(dKey_msgTxt_for)                                                    \
  X(dKey_msgTxt_diamonds)                                               \
  X(dKey_msgTxt_noMoreTimeSlowers)                                      \
  X(dKey_msgTxt_noMorePathShowers)                                      \
  X(dKey_msgTxt_pathShowers)                                            \
  X(dKey_msgTxt_timeSlowers)                                            \
  X(dKey_msgTxt_noMoreDiamonds)                                         \
  X(dKey_msgTxt_youNeed)                                                \
  X(dKey_msgTxt_moreDiamonds)                                           \
  X(dKey_msgTxt_youWillBeUnlockingChapter)                              \
  X(dKey_msgTxt_loading)                                                \
  X(dKey_msgTxt_unlockChapter)                                          \
  X(dKey_msgTxt_playAvailableLevelsFirst)                               \
  X(dKey_buttonTxt_unlock)                                              \
  X(dKey_msgTxt_chapterWillBeAvailableIn)                               \
  X(dKey_msgTxt_orUnlockNow)                                            \
  X(dKey_msgTxt_chapterAvailable)                                       \
  X(dKey_msgTxt_fairyHelp_level_1_01)                                   \
  X(dKey_msgTxt_fairyHelp_level_1_02)                                   \
  X(dKey_msgTxt_fairyHelp_level_1_03)                                   \
  X(dKey_msgTxt_fairyHelp_level_30_01)                                  \
  X(dKey_msgTxt_fairyHelp_level_30_02)                                  \
  X(dKey_msgTxt_connectionFailed)                                       \
  X(dKey_msgTxt_checkConnectionContactUs)                               \
  X(dKey_msgTxt_updateGame)                                             \
  X(dKey_msgTxt_downloadFailed)                                         \
  X(dKey_msgTxt_rateTheGame)                                            \
  X(dKey_buttonTxt_later)                                               \
  X(dKey_msgTxt_welcome)                                                \
  X(dKey_msgTxt_thisGuideWillHelpYouPlayZorvik)                         \
  X(dKey_msgTxt_thisPanelShowsAvailablePlayEggs)                        \
  X(dKey_msgTxt_youHave12EggsAvailable)                                 \
  X(dKey_msgTxt_lostEggWillBeRecoveredOnceEvery15Minutes)               \
  X(dKey_msgTxt_thisPanelShowsAvailableDiamonds)                        \
  X(dKey_msgTxt_useDiamondsToBuyItemsLikeEggsExtrasAndPackages)         \
  X(dKey_msgTxt_thisButtonOpensTheStore)                                \
  X(dKey_msgTxt_buyItemsPackagesUsingDiamonds)                          \
  X(dKey_msgTxt_totalScoreAndStarsWillBeDisplayedHere)                  \
  X(dKey_msgTxt_selectLevelButton)                                      \
  X(dKey_msgTxt_downloadingStartData)                                   \
  X(dKey_msgTxt_loadingStartData)                                       \
  X(dKey_msgTxt_intro_slide_01)                                         \
  X(dKey_msgTxt_intro_slide_02)                                         \
  X(dKey_msgTxt_intro_slide_03)                                         \
  X(dKey_msgTxt_intro_slide_04)                                         \
  X(dKey_msgTxt_intro_slide_05)                                         \
  X(dKey_msgTxt_intro_slide_06)                                         \
  X(dKey_msgTxt_intro_slide_07)                                         \
  X(dKey_msgTxt_intro_slide_08)                                         \
  X(dKey_msgTxt_intro_slide_09)                                         \
  X(dKey_msgTxt_intro_slide_10)                                         \
  X(dKey_msgTxt_intro_slide_11)                                         \
  X(dKey_msgTxt_intro_slide_12)                                         \
  X(dKey_msgTxt_intro_slide_13)                                         \
  X(dKey_msgTxt_intro_slide_14)                                         \
  X(dKey_msgTxt_intro_slide_15)                                         \
  X(dKey_msgTxt_intro_slide_16)                                         \
  X(dKey_msgTxt_intro_slide_17)                                         \
  X(dKey_msgTxt_livesAdded)                                             \
  X(dKey_msgTxt_musicOn)                                                \
  X(dKey_msgTxt_musicOff)                                               \
  X(dKey_msgTxt_sfxOn)                                                  \
  X(dKey_msgTxt_sfxOff)                                                 \
  X(dKey_msgTxt_languageAlreadySelected)                                \
  X(dKey_msgTxt_lifeAdded)                                              \
  X(dKey_msgTxt_youNeedToWatchAd)                                       \
  X(dKey_msgTxt_rewardAdded)                                            \
  X(dKey_msgTxt_retryDownload)                                          \
  X(dKey_msgTxt_waitForDownload)                                        \
  X(dKey_msgTxt_verificationWillComplete)                               \
  X(dKey_msgTxt_escapeFilm)                                             \
  X(dKey_buttonTxt_settings)                                            \
  X(dKey_buttonTxt_community)                                           \
  X(dKey_buttonTxt_googleSignInOut)                                     \
  X(dKey_buttonTxt_languages)                                           \
  X(dKey_msgTxt_achievements)                                           \
  X(dKey_msgTxt_leaderboard)                                            \
  X(dKey_buttonTxt_playerFile)                                          \
  X(dKey_buttonTxt_share)                                               \
  X(dKey_buttonTxt_rewardCode)                                          \
  X(dKey_buttonTxt_rateUs)                                              \
  X(dKey_buttonTxt_interactiveSupport)                                  \
  X(dKey_buttonTxt_free50Diamonds)                                      \
  X(dKey_msgTxt_pleaseEnterYourName)                                    \
  X(dKey_msgTxt_nameIsTooShort)                                         \
  X(dKey_msgTxt_pleaseReadAndAcceptTerms)                               \
  X(dKey_msgTxt_progressNotSaved)                                       \
  X(dKey_msgTxt_skipIntro)                                              \
  X(dKey_buttonTxt_play)                                                \
  X(dKey_msgTxt_chapter)                                                \
  X(dKey_mapTxt_chapterName_1)                                          \
  X(dKey_mapTxt_chapterName_2)                                          \
  X(dKey_mapTxt_chapterName_3)                                          \
  X(dKey_mapTxt_chapterName_4)                                          \
  X(dKey_mapTxt_chapterName_5)

// The enumerators take their values from their place in the list, so inserting or moving an entry
// renumbers the ones behind it. The texts file is not affected by that, because it is matched by
// name. Renaming a key is the riskier change: the compiler accepts it once the uses are updated,
// yet the texts file still holds the old name, and then GetLocalizeText_V2 shows the bare key name
// while GetKeyValue throws. A name entered twice does not compile, as an enumerator may be defined
// only once. There is no closing "count" enumerator, so a switch over Keys has no artificial case
// to handle.
enum class Keys {
// This helper turns each entry into an enumerator followed by a comma. The comma left after the
// final entry is allowed in an enumeration, and in the braces of the name table too, so the last
// key needs no special treatment. The helper has to be defined where the list is expanded, not
// where the list is written, and it can be undefined directly afterwards because the expansion has
// already happened by then.
#define ZORVIK_TEXT_KEY_ENUM(name) name,
  // With no explicit values the numbering starts at 0: dKey_buttonTxt_ok is 0,
  // dKey_buttonTxt_start is 1 and the last entry, dKey_mapTxt_chapterName_5, is 152. Numbered
  // families stand next to each other in the list, so their values are consecutive as well:
  // dKey_msgTxt_intro_slide_01 to _17 are 99 to 115, and the five chapter names are 148 to 152.
  // Keep such a family together and in order when adding to it. Each entry but the last needs its
  // trailing backslash, and a // comment between entries would swallow all the keys after it.
  ZORVIK_TEXT_KEYS(ZORVIK_TEXT_KEY_ENUM)
#undef ZORVIK_TEXT_KEY_ENUM
};

// Ignores the name it is given and yields just "+1", so expanding the list with it produces one
// such term for each key. Counting this way uses the same list as the enumeration, whereas a
// number typed by hand, or one computed from whichever key happens to be last, would have to be
// corrected whenever a key is appended.
#define ZORVIK_TEXT_KEY_COUNT(name) +1
// Expands to 0 +1 +1 and so on, one term for each entry, which makes 153 for the present list. The
// leading 0 keeps the expression valid even for an empty list. Because the value is a compile-time
// constant it can size the name table, and since both come from the same list each slot receives a
// name; a larger count would leave empty names at the end, and a smaller one would not compile.
// Valid keys run from 0 to kKeyCount - 1. Being inline, the constant may be defined in a header
// that many sources include.
inline constexpr int kKeyCount = 0 ZORVIK_TEXT_KEYS(ZORVIK_TEXT_KEY_COUNT);
#undef ZORVIK_TEXT_KEY_COUNT

// A direct table access; a value outside the list, which only a cast can produce, gives an empty
// view. The view points at a string literal, so it stays valid for the whole run and may be kept
// without copying. The way back, keyFromName, compares against the names one after the other, up
// to 153 of them for an unknown name, and needs the exact spelling including upper and lower case.
std::string_view keyName(Keys key);
// nullopt for a name that is not a key of ours.
std::optional<Keys> keyFromName(std::string_view name);
