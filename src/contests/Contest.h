// One class per contest and one registry keyed by ContestType. A contest's class is everything that
// contest is: its rows (header codes and digit, set-up of a load, window face, entry rules), what a
// new QSO stores as its received number, points and multiplier, which tables and counters it marks, how
// its points are tallied, what the displays show for it and how the score is figured. The load
// rebuild's rules for the same values stand beside the commit's in the same class, so that where the
// two differ the difference is plain. Nothing outside src/contests/ asks which contest runs: it asks
// the running contest's object (RunningContest) and the contest answers.
//
// A new per-contest rule is a virtual method here with the common answer as its default, overridden
// in the classes that differ (or a field of one of the rows).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/ProgramState.h"
#include "logfile/ContestCodes.h"
#include "contests/CabrilloRows.h"
#include "contests/ContestFaces.h"
#include "contests/ContestSheets.h"
#include "contests/ListingRules.h"
#include "contests/ContestSetup.h"
#include "contests/EditLogRules.h"
#include "contests/EntryContestRules.h"
#include "contests/ExchangeParsers.h"
#include "contests/LogViewSeams.h"
#include "contests/MultWindowRules.h"
#include "contests/PostContestRules.h"
#include "contests/SentExchange.h"
#include "refdata/CountryLookup.h"

namespace zob {

class PrefixScrollRange;
class CountryByPrefix;

// The commit's work values of one QSO that the contest's rules read, and what they leave for the
// displays.
struct QSOWork {
    CallSplit split;             // WPX and CQ WW: the call without a number or zone typed after it
    std::string exchangeText;    // the exchange field as the control holds it
    std::string callFieldText;   // the call field as the control holds it (after a truncation)
    bool dupe = false;           // the dupe check found the call: the QSO counts no multiplier
    // Left by the multiplier step for the displays.
    Int16 displayCountry = 0;    // country of the country display, 0 none
    std::string displayText;     // the multiplier as the "Last: " line shows it
    Int16 sectionRow = 0;        // Sweepstakes: the matched row of SSMults
};

// What the entry box shows of a call while it is typed.
enum class CallFieldHint {
    None,
    CountryLine,     // the country box and the call's country line (ARRL DX from the W/VE side)
    CountryAndZone,  // the same, and the zone guessed into the exchange field (CQ WW)
    WPXPrefix,       // the country name and the prefix box against the worked prefixes
    AAPrefix,        // the prefix box against the band-mode's prefixes
    CountryModes,    // the country name and the box of the modes the country is worked on
    CountryStatus,   // all of these with the country's status in the multiplier window
};

// What the entry box shows of an exchange while it is typed.
enum class ExchangeFieldHint {
    None,
    ARRLMult,  // where the state or province is needed (ARRL DX from outside W/VE)
    CQZone,    // the country line with the typed zone
    NAQPMult,  // where the multiplier is needed
};

// How the call-match lines name the band-modes: "band", "bd/md" (both modes in one log) or "mode".
enum class MatchWording { Band, BandMode, Mode };

// The changes of band or mode after which a contest repaints its multiplier map.
enum class BandChange {
    LoggingRadio,  // F10: the other radio logs
    BandStep,      // Ctrl+Up/Down
    ModeToggle,    // Ctrl+Left/Right
};

// The box of the modes a country is worked on, where a contest shows it in place of the prefix box.
struct CountryModes {
    bool blank = false;  // a country that counts nothing here: the box and the country name emptied
    bool cw = false;
    bool phone = false;
};

// The exchange the entry box is pre-filled with, and the needed-on line that goes with it.
struct Prefill {
    std::string exchange;
    bool neededLine = false;         // LabelNeededOn is written
    std::string neededMult;          // the multiplier as the line names it
    const std::string* neededRow = nullptr;  // the multiplier's row; none: the line says nothing is needed
    bool showNeeded = false;         // the line is made visible
};

// What the text command "R" puts back into the entry box.
struct RecallText {
    std::string call;
    std::string exchange;
    bool clearPrefixLabel = false;  // NeedPfxLabel emptied too
};

// Where the station of a QSO lies, seen from a station in the USA or Canada, for the points of the
// DX contests scored that way.
enum class DXPointsArea { OwnCountry, NorthAmerica, Elsewhere };

// What an older form of the log header leaves to convert or to ask, beyond its contest code.
struct OlderHeaderForm {
    bool askLocation = false;  // the home contest's header says neither "IN" nor "OS"
    bool oldSS = false;        // a Sweepstakes log of before 1997, to convert
    bool oldWPX = false;       // an old 26-byte WPX log, to convert
    Int16 ssYear = 0;          // the Sweepstakes year the log is read as; 0 leaves SSYear alone
};

// One field of a log browser row: its column (1 is the left edge) and its text.
struct RowField {
    int column = 1;
    std::string text;
};

// Where the log browser's row puts the fields after the serial sent; 0 for one the contest omits.
struct BrowserColumns {
    int received = 60;
    int name = 0;
    int exchange = 66;
    int points = 76;
};

// What the contest dialog's two option frames offer for a contest: the first a mode choice (CW only
// ticked, the last kept, CW the only one) or the operator's location, the second the ARRL DX side,
// the location or the hours operated.
enum class ChoiceFirstFrame { Hidden, ModeCW, ModeKept, Location, CWOnly };
enum class ChoiceSecondFrame { Hidden, ARRLSide, Location, Hours };
struct ContestChoiceRow {
    ChoiceFirstFrame first = ChoiceFirstFrame::Hidden;
    const char* inArea = nullptr;  // location captions (ChoiceFirstFrame::Location)
    const char* outArea = nullptr;
    bool inAreaAllowed = true;
    ChoiceSecondFrame second = ChoiceSecondFrame::Hidden;
};

class Contest {
  public:
    explicit Contest(Int16 contest) : contest_(contest) {}
    virtual ~Contest() = default;
    Contest(const Contest&) = delete;
    Contest& operator=(const Contest&) = delete;
    // The ContestType code (1..13).
    Int16 Type() const { return contest_; }

    // --- The contest's rows ---

    // Codes of the log header; nullptr for the generic stand-in of an unknown code.
    const ContestCodeRow* Codes() const { return FindContestCodeRow(contest_); }
    // The set-up of a load.
    const ContestSetupRule& Setup() const { return ContestSetupRuleFor(contest_); }
    // Window face: captions, windows, layout, default bands; nullptr for an unknown code.
    const ContestFace* Face() const { return FindContestFace(contest_); }
    // Parser, refusal, dupe scope, previous-QSO boxes, banner and last-QSO columns.
    const EntryContestRules& Entry() const { return EntryRulesFor(contest_); }
    // The Cabrillo entry's name, header lines and QSO columns.
    const CabrilloRow& Cabrillo() const { return CabrilloRowFor(contest_); }

    // --- The commit of a new QSO ---

    // The country a QSO with `call` counts as a multiplier, given `lookedUp`, the country the call's
    // look-up found (0 none); 0 for none. The commit stores it and the hints of the typed call show it
    // (CQ WW: none for a station at sea).
    virtual Int16 CountedCountry(std::string_view /*call*/, Int16 lookedUp) const { return lookedUp; }
    // The WPX prefix of the new call into QSOPrefix (WPX, CQ WW, All Asian; WPX also enters it in
    // the worked-prefix list, which sets NewMultFlag, unless the QSO is a dupe). Other contests keep
    // QSOPrefix as it was.
    virtual void PrefixOfCall(ProgramState&, const QSOWork&, PrefixScrollRange*) const {}
    // The call as the contest's parser returns it without a serial or zone typed after it; nullptr
    // when the call field's text is the call.
    virtual const std::string* ParsedCall(const QSOWork&) const { return nullptr; }
    // How many digits at the end of the call field (without blanks, with an empty exchange field) are a
    // serial or zone typed straight after the call (WPX, CQ WW) by the contest's own count; `afterCall` is
    // the count of digits after a complete call as the call rule reads it with the country file
    // (DigitsAfterCall). 0: the contest takes none there, and digits after a call are refused as no part
    // of it. Readers of the call field take NumberDigitsAfterCall (contests/CallRule.h), which weighs this
    // count against the calls the reference files know, so that the hints, the commit, the parser and the
    // keyer split one way.
    virtual std::size_t DigitsOfNumberAfterCall(std::string_view /*call*/, std::size_t /*afterCall*/) const {
        return 0;
    }
    // QSO60.HisNr.
    virtual Int16 ReceivedNumber(const ProgramState& st, const QSOWork& w) const = 0;
    // The points digit of a QSO that is not a dupe (a dupe scores "0" in every contest).
    virtual std::string Points(ProgramState& st, const QSOWork& w) const = 0;
    // The multiplier: marks the tables, sets NewMultFlag/NewMultIndex and the counters the contest
    // keeps itself, fills QSO60.Mult and the display values. A dupe (w.dupe) gets its Mult and display
    // values too, but marks and counts nothing.
    virtual void Multipliers(ProgramState& st, QSOWork& w) const = 0;
    // Whether the commit's common count adds a new multiplier (NewMultFlag) to TotalMults and
    // MultsByBandMode; false where the block has counted it already (ARRL DX, ARRL 10 m).
    virtual bool CommonMultCount() const { return true; }
    // QSO60.Name, and anything else the contest keeps in the record besides the multiplier.
    virtual void NameField(ProgramState&, QSOWork&) const {}
    // The points of a stored digit as the tallies count them (tenths in the PA QSO Party).
    virtual int TallyPoints(const std::string& digit) const;
    // PointsPerBandMode, the average and the CW/phone QSO counts of one QSO of `pts` points.
    virtual void TallyByMode(ScoreData&, int /*pts*/, Int16 /*bm*/) const {}
    // The multiplier window's country display after a QSO (ARRL DX W/VE side, CQ WW, generic log).
    virtual void ShowCountry(const ProgramState&, const QSOWork&, LogViewSeams&) const {}
    // The exchange text of the "Last: " line and its Sweepstakes row.
    virtual std::string LastLineText(const ProgramState& st, const QSOWork& w) const;
    virtual Int16 LastLineRow(const QSOWork&) const { return 0; }
    // The multiplier window's cell of a new multiplier i; w and h the character cell in twips.
    virtual std::optional<MultCell> NewMultCell(const ProgramState&, Int16 /*i*/, int /*w*/, int /*h*/) const {
        return std::nullopt;
    }
    // After the cell: ARRL DX repaints its US/VE list; WPX shows the prefix page instead of a cell.
    virtual void AfterNewMult(ProgramState&, LogViewSeams&) const {}
    // The score from the tallies.
    virtual Int32 Score(const ScoreData& s) const { return s.QSOPoints * s.TotalMults; }
    // The score labels: ScoreLabel and MultsLabel captions.
    virtual void ScoreLabels(ScoreData& s, std::string& scoreLabel, std::string& multsLabel) const;
    // Home contest: an exchange ending in "/" refills the entry box for the same station.
    virtual bool RepeatsStation(const ProgramState&) const { return false; }
    // Whether the contest logs a station with "/" and then the same station again, so that the QSO right
    // after such a station is no dupe (the dupe rule, entry/DupeRule.h).
    virtual bool StationRepeats() const { return false; }

    // A call that the contest keeps a list of (the CW Open's distinct calls), at the commit and the
    // rebuild alike; never the call of a dupe.
    virtual void RegisterCall(ProgramState&, const std::string& /*call*/) const {}

    // --- The entry box ---

    // The exchange has no blanks: a blank is never typed, and Space jumps between the fields both ways.
    virtual bool BlanklessExchange() const { return false; }
    // A QSO whose call field holds digits after a complete call while the exchange holds a number too
    // is refused: typed after a blank in the exchange, or heard as a second number, those digits would
    // be logged as part of the call.
    virtual bool RefusesDigitsAfterCall() const { return false; }
    // Whether the contest's number typed straight after the call (`number`, DigitsOfNumberAfterCall) and
    // the exchange field's text (`exchange`, trimmed, as typed over any guess) disagree: one of the two
    // would be dropped without a word, so the QSO is refused.
    virtual bool NumberAfterCallDisagrees(std::string_view /*number*/, std::string_view /*exchange*/) const {
        return false;
    }
    // What Enter refuses of an exchange the parser took, while the edit dialog goes on taking what the
    // log stores: the message, "" for none. `call` as the call field holds it, in capitals.
    virtual std::string RefusedAtEnter(ProgramState&, const std::string& /*call*/) const { return ""; }
    // The multiplier window shows the typed call's country lines, so a cleared entry leaves just its
    // header.
    virtual bool ShowsCallCountry(const ProgramState&) const { return false; }
    virtual CallFieldHint CallHint(const ProgramState&) const { return CallFieldHint::None; }
    // Whether a QSO with the call can bring a prefix multiplier, so that the prefix box may say
    // "NEEDED" (All Asian: only a station in Asia).
    virtual bool CallCountsPrefix(ProgramState&, const std::string& /*call*/) const { return true; }
    virtual ExchangeFieldHint ExchangeHint(const ProgramState&) const { return ExchangeFieldHint::None; }
    virtual MatchWording Wording() const { return MatchWording::Band; }
    // The box of the modes a country is worked on; nothing where the prefix box shows instead.
    virtual std::optional<CountryModes> CountryModesOf(const ProgramState&, Int16 /*country*/) const {
        return std::nullopt;
    }
    // The voice keyer's exchange carries the QSO number.
    virtual bool VoiceSendsQSONumber() const { return true; }
    // The voice keyer's recording of the exchange's fixed part ("#"), and the suffix of the recording
    // that speaks the serial number's last digit ("_zob.wav"); "" where the contest has none.
    virtual const char* VoiceExchangeFile() const { return ""; }
    virtual const char* VoiceLastDigitSuffix() const { return ""; }
    // The pre-fill runs over an exchange that starts with a digit (CQ WW: the zone guess is a digit).
    virtual bool PrefillsOverNumber() const { return false; }
    // The exchange pre-filled from an earlier QSO of the call in this log, and from the InstaMatch
    // list's entry (tag and text as the list holds them); nothing where the contest fills none.
    virtual std::optional<Prefill> PrefillFromLog(const ProgramState&, const LogEntry60& /*q*/) const {
        return std::nullopt;
    }
    virtual std::optional<Prefill> PrefillFromInstaMatch(const ProgramState&, const std::string& /*info*/) const {
        return std::nullopt;
    }
    // The multiplier map repainted after a change of band or mode; false where nothing was painted.
    virtual bool RepaintAfter(BandChange, const ProgramState&, LogViewSeams&) const { return false; }

    // The contest dialog's option frames for this contest.
    virtual ContestChoiceRow ChoiceRow() const { return {}; }

    // The aliases a country look-up reads in this contest (ARRL DX: only the countries that count).
    virtual CountryAliases CountryAliasesUsed() const { return CountryAliases::All; }

    // --- The CW message's call ("@") ---

    // The call may stand in the exchange field, and is taken from there when the cursor is not on the
    // call field (Sweepstakes).
    virtual bool CWCallInExchange() const { return false; }
    // Digits typed straight after the call are the received serial: they are not sent as part of the
    // call, and the keying does not follow the call field while they stay (WPX).
    virtual bool CWCallDropsTrailingDigits() const { return false; }

    // --- Opening a log ---

    // What an older header form of this contest leaves to convert or to ask; `code` is the reading
    // of the header's code, which the older forms may complete (the location digit).
    virtual OlderHeaderForm ReadOlderHeader(const LogHeader&, ContestCodeReading& /*code*/) const { return {}; }

    // --- The points of a DX contest worked from the USA or Canada ---

    // The points digit of a QSO with a station in area a, on a high band (10-20 m) or not; empty where
    // the contest does not score by these areas.
    virtual std::string USVEPoints(DXPointsArea /*a*/, bool /*highBand*/) const { return ""; }

    // --- The multiplier windows ---

    // What the load paints into the multiplier window for the open log's side.
    virtual MultLoadForm MultLoad(const ContestData&) const { return MultLoadForm::Hidden; }
    // The lines the country painters write.
    virtual CountryLineForm CountryLines() const { return CountryLineForm::None; }
    // The height in twips the load gives the country window; 0 keeps the placed height.
    virtual int CountryWindowHeight() const { return 0; }
    // The load fills the county window (the home contest).
    virtual bool FillsCountyList() const { return false; }

    // --- The log browser's row ---

    virtual BrowserColumns BrowserLayout() const { return {}; }
    // The received-number column: HisNr right-aligned in four; empty where the contest shows none.
    virtual std::string BrowserReceived(const ProgramState&, const LogEntry26& q) const;
    // The exchange column: the stored multiplier as the row shows it, `received` the column above.
    virtual std::string BrowserExchange(const ProgramState&, const LogEntry26& q, const std::string& /*received*/) const {
        return q.Mult.Str();
    }
    // The fields after the serial sent, at the layout's columns. `full` is the entry in the 60-byte
    // form (fields the log's own form lacks are blank), `name` its Name as the log's form holds it.
    virtual std::vector<RowField> BrowserFields(const ProgramState& s, const LogEntry26& q, const LogEntry60& full,
                                                const std::string& name) const;

    // --- The QSO edit dialog: the boxes of a stored QSO ---

    // The band list's items, first item first.
    virtual std::vector<std::string> EditBands() const { return {"10", "15", "20", "40", "80", "160"}; }
    // The log stores band-mode codes of the WARC bands too (CW 21..23, phone 17..19).
    virtual bool WarcBandModes() const { return false; }
    // The mode list may be changed; elsewhere it shows the stored mode, greyed.
    virtual bool EditsMode() const { return false; }
    // The most characters the multiplier box keeps.
    virtual std::size_t EditMultLength() const { return 5; }
    // The multiplier is the call's own (its country, its WPX prefix), which Enter works out: the
    // multiplier box may hold that one alone.
    virtual bool EditMultFromCall() const { return false; }
    // The received number box must hold 1..9999 when it is left.
    virtual bool EditChecksNumber() const { return true; }
    // The precedence, check and section boxes are checked when left, and all three again by OK.
    virtual bool EditChecksSection() const { return false; }
    // The values the points box may hold; none: any value.
    virtual const EditPointsRule* EditPoints() const { return nullptr; }
    // The exchange row of entry e, over the common layout.
    virtual void EditLayout(EditForm&, const ProgramState&, const LogEntry60& /*e*/) const {}
    // The exchange boxes from the stored entry (the points box holds the stored digit already).
    virtual void EditFill(EditForm& f, const ProgramState&, const LogEntry60& e) const;
    // OK: the exchange boxes into the record (its multiplier, and its name and received number where
    // the contest keeps them in the log's form); a refusal leaves the record unused.
    virtual std::optional<EditRefusal> EditStore(EditForm& f, const ProgramState&, RecordForm tableForm,
                                                 LogEntry60& rec) const;
    // The exchange as the entry box would hold it for the exchange boxes, which the entry's parser judges
    // when the QSO is judged again; none where the QSO is not judged.
    virtual std::optional<std::string> EditExchange(const EditForm& f, const ProgramState&) const {
        return edit_form::JoinedBoxes({&f.Text7});
    }
    // The points digit stored from the points box for band-mode bandMode.
    virtual std::string EditStoredPoints(const std::string& box, Int16 /*bandMode*/) const {
        return box.empty() ? " " : box.substr(0, 1);
    }

    // --- The text command "R": the last QSO back into the entry box ---

    // The entry box's texts for the last QSO; nothing where the contest has no recall (the text is
    // then logged as a call).
    virtual std::optional<RecallText> Recall(const ProgramState&, const LogEntry60& /*last*/) const {
        return std::nullopt;
    }

    // --- The load rebuild: the same values read back from the stored records ---
    // Where the two differ on purpose, the rebuild's override says "unlike the commit".

    // Marks the multiplier of a stored entry that is neither void nor a dupe, on band-mode bm (1..24,
    // repaired), and counts new ones in the contest's counters.
    virtual void RebuildMultiplier(ProgramState&, const LogEntry26&, Int16 /*bm*/, const CountryByPrefix&) const {}
    // The tallies of a stored entry's points (TallyPoints of its digit): the commit's unless the
    // contest says otherwise.
    virtual void RebuildTally(ProgramState& st, int pts, Int16 bm) const { TallyByMode(st.score, pts, bm); }
    // A log whose first QSO is logged before this time (hhmm) starts on the second contest day; 0 for
    // contests that start at midnight.
    virtual Int16 SecondDayBefore() const { return 0; }
    // The highest contest day a 60-byte log counts to on reading.
    virtual Int16 LastContestDay() const { return 2; }
    // TotalMults from the rebuilt tables.
    virtual Int16 RebuildTotalMults(const ProgramState&) const { return 0; }
    // What the rebuilt lists need before the totals are figured (WPX: the prefix list sorted).
    virtual void FinishRebuild(ProgramState&) const {}

    // The text command "RCL", F9 and a band the radio reports: the contest's multiplier map repainted
    // for the band-mode the logging radio works on. False where the contest shows no map for this log.
    virtual bool ShowBandMap(const ProgramState&, LogViewSeams&, Int16 /*bandMode*/) const { return false; }
    // The logging radio changed (F9 and the other selections): the map that follows the entry's
    // band-mode repainted. False where the contest has none.
    virtual bool ShowMapAfterRadioSelection(LogViewSeams&, Int16 /*bandMode*/) const { return false; }

    // --- The post-contest dialog: what it shows for a log of this contest ---

    virtual const char* PostName() const { return ""; }
    // Whether Label3 follows the name with " CW" or " SSB".
    virtual bool PostShowsModeText() const { return true; }
    virtual PostModeFlags PostModes() const { return PostModeFlags::BySuffix; }
    virtual PostHeaderRule PostHeader() const { return PostHeaderRule::None; }
    virtual PostOverlayList PostOverlays() const { return PostOverlayList::NoneOnly; }
    virtual PostCategoryDefaults PostCategories() const { return {}; }
    // LabelExchange: the sent exchange from the settings.
    virtual std::string PostLabelExchange(const SettingsData&, bool /*logHasCW*/) const { return ""; }
    // True when a settings variable of the sent exchange is empty.
    virtual bool PostExchangeIncomplete(const SettingsData&) const { return false; }
    // The sent-exchange editor's caption and boxes; none for a contest without an exchange of its own.
    virtual SentExchangeEditor PostExchangeEditor() const { return {}; }
    // Checks the typed values (and may shorten them) before they are stored.
    virtual std::optional<SentExchangeProblem> PostCheckExchange(const ProgramState&, std::vector<std::string>&) const {
        return std::nullopt;
    }
    // The generic log makes its listing and the general summary instead of the contest files.
    virtual bool PostGeneralFiles() const { return false; }

    // --- The load-and-tally pass: the third reading of the stored QSOs, as the sponsor scores them ---
    // Where the pass shares a value with the load (SecondDayBefore, LastContestDay, TallyPoints, the
    // set-up's off-time threshold) it asks the load's rule above, so the value is kept once.

    // The band-mode index of a stored band-mode: outside 1..16 counts as 6 m CW (7).
    virtual Int16 PassBandMode(Int16 stored) const;
    // The band 1..8 of a band-mode index; 0 for one that counts on no band.
    virtual int PassBand(Int16 bmi) const;
    // Marks the multiplier of a QSO that is neither VOID nor a dupe and counts what is new.
    virtual void PassMultiplier(PostQSOContext&, const LogEntry26&, Int16 /*bmi*/, int /*band*/) const {}
    // Counts a QSO that is not VOID, a dupe too, by its station's continent (WPX, the generic log).
    virtual void PassContinentCount(PostQSOContext&, const LogEntry26&, Int16 /*bmi*/, int /*band*/) const {}
    // Whether the contest keeps the band point tallies (PointsPerBandMode by band and the average).
    virtual bool PassBandTallies() const { return true; }
    // The CW and phone QSO counts (and point totals) of a QSO of `pts` points.
    virtual void PassPointClass(PostContestState&, int /*pts*/) const {}
    // Whether PassPointClass counts the CW and phone QSOs: elsewhere the counts stay 0, counted by none.
    virtual bool PassCountsModes() const { return false; }
    // The per-hour band tables of one QSO.
    virtual void PassHourTable(PostContestState& p, int band, int hour, int pts) const;
    virtual PostClockRow PassClock(const ContestData&) const { return {}; }
    // Puts the lists the totals read in order (the WPX prefix list).
    virtual void PassSortLists(ProgramState&) const {}
    virtual Int16 PassTotalMults(const ProgramState&, const PostContestState&) const { return 0; }
    // The claimed score: the Cabrillo's CLAIMED-SCORE, the tally and the summary's score read it.
    virtual Int32 PassScore(const ProgramState& s, const PostContestState&) const {
        return s.score.QSOPoints * s.score.TotalMults;
    }

    // --- The post-contest sheets ---

    // How the summary, rate and dupe sheets look for this contest.
    const ContestSheetRow& Sheets() const { return ContestSheetRowFor(contest_); }
    // The log listing works the multipliers out from nothing: the worked marks it clears first.
    virtual void ListingReset(ProgramState&) const {}
    // Whether the 12, 17 and 30 m band-modes (17..19, 21..23) keep their own band in the listing;
    // otherwise they, like every band-mode outside 1..16, print as 6 m CW.
    virtual bool ListingKeepsWARC() const { return false; }
    // The points column of a stored points digit (the listing and the log browser).
    virtual std::string ListingPoints(const std::string& digit) const { return digit; }
    // The QSO's listing line: marks the multiplier the QSO brings, sets M and N.
    virtual std::string ListingLine(ListingQSO& q) const { return q.Prefix() + q.e.Call.Str(); }

  private:
    Int16 contest_;
};

// The registry: the object of a contest; an unknown code gets the generic log's.
const Contest& ContestFor(Int16 contestType);
// The object of the contest that runs (st.contest.ContestType).
const Contest& RunningContest(const ProgramState& st);

// --- Pieces several contests share, public for the tests ---

// The point digit of a CQ WW or WPX QSO for a station in the USA or Canada, from where the call works
// and the band (Contest::USVEPoints); empty for any other contest or station. Where the call works is
// the country the look-up found (`country`: the USA, Canada, another country of North America or one
// elsewhere), so that M/K1ABC is England's and KG4AA Guantanamo Bay's; only a call of no country is
// placed by the letter ranges of its WPX prefix (`prefix`, QSOPrefix).
std::string DXQSOPoints(const ProgramState& st, Int16 country, std::string_view prefix);

// The score with "," thousands separators for 4 to 7 digits: "1,234", "1,234,567"; else plain.
std::string ScoreText(Int32 score);

// The multiplier text of a table row as the log stores it: the row number after a blank (" 7").
std::string RowMultText(int row);

// The row of an ARRL DX multiplier (a state or province); 0 when none.
int ARRLMultRow(const ProgramState& st, const std::string& mult);

}  // namespace zob
