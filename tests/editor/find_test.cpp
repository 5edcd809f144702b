// Search: the matching of records by text and date range, the date keys,
// and the FIND MENU with its states after a search.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/editor/editor_fixture.h"

struct DateKeyCase {
    const char* date;
    long key;
};

// The date key orders dates by two-digit year, month and day; blanks count
// as nothing.
TEST(DateKey, YearMonthDay) {
    const DateKeyCase cases[] = {
        {"12/31/91", 911231}, {"01/01/00", 101},    {"  /  /  ", 0},
        {"03/07/91", 910307}, {"12/01/99", 991201}, {" 1/ 2/ 3", 30102},
    };
    for (const DateKeyCase& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(DATEKEY(c.date), c.key);
    }
}

class Find : public EditorFixture {
protected:
    // Adds a record with a task, main index, secondary index and the two dates.
    void add(const std::string& task, const std::string& main = "", const std::string& second = "",
             const std::string& assigned = "  /  /  ", const std::string& due = "  /  /  ") {
        RecordStore& store = program->store;
        INSERTRECORD(store, store.recordCount + 1);
        int r = store.recordCount;
        PUTFIELD(program->fields, store, 1, r, task);
        PUTFIELD(program->fields, store, 12, r, main);
        PUTFIELD(program->fields, store, 13, r, second);
        PUTFIELD(program->fields, store, 2, r, assigned);
        PUTFIELD(program->fields, store, 3, r, due);
    }
    std::vector<int> match(const SearchCriteria& criteria) {
        MATCHRECORDS(program->fields, program->store, criteria, program->found);
        std::vector<int> numbers;
        for (int i = 0; i < program->found.foundCount; ++i)
            numbers.push_back(program->found.record[i]);
        return numbers;
    }
};

static SearchCriteria criteria(const char* task, const char* main, const char* second, bool within,
                               bool dates = false, int field = 2, long start = 0, long stop = 0) {
    SearchCriteria c;
    c.text[0] = task;
    c.text[1] = main;
    c.text[2] = second;
    c.findWithin = within;
    c.checkDate = dates;
    c.dateField = field;
    c.startKey = start;
    c.stopKey = stop;
    return c;
}

struct MatchCase {
    SearchCriteria criteria;
    std::vector<int> found;
    const char* why;
};

// Records are matched by their texts from the left (leading blanks skipped)
// or anywhere within, case exactly, all criteria together, and by an
// inclusive range of two-digit-year dates.
TEST_F(Find, MatchingTable) {
    add("  FIX THE ROOF", "HOUSE", "URGENT", "03/07/91", "03/15/91");  // 1
    add("REFIX ROOF", "HOUSE", "LATER", "12/31/91", "01/10/92");       // 2
    add("Buy milk", "SHOP", "", "  /  /  ", "12/24/99");               // 3
    add("fix the fence", "house", "URGENT", "01/01/00", "  /  /  ");   // 4
    add("", "", "", "12/01/99", "12/31/99");                           // 5
    const MatchCase cases[] = {
        {criteria("", "", "", false), {1, 2, 3, 4, 5}, "no criteria find every record"},
        {criteria("FIX", "", "", false), {1}, "left justified skips leading blanks"},
        {criteria("FIX", "", "", true), {1, 2}, "find within"},
        {criteria("fix", "", "", true), {4}, "case counts"},
        {criteria("", "house", "", false), {4}, "a lower-case index criterion"},
        {criteria("", "HOUSE", "URGENT", false), {1}, "all criteria together"},
        {criteria("FIX", "HOUSE", "LATER", true), {2}, "three criteria, within"},
        {criteria("ROOF", "", "", false), {}, "left justified needs the start"},
        {criteria("", "", "", false, true, 2, 910307, 911231), {1, 2}, "inclusive range"},
        {criteria("", "", "", false, true, 2, 910308, 911230), {}, "the ends are the range"},
        {criteria("", "", "", false, true, 2, 1, 991231), {1, 2, 4, 5}, "a blank date is 0"},
        {criteria("", "", "", false, true, 2, 0, 0), {3}, "only blank dates have key 0"},
        {criteria("", "", "", false, true, 3, 991201, 101), {}, "start after stop finds nothing"},
        {criteria("", "", "", false, true, 3, 920101, 991231), {2, 3, 5}, "done-by dates"},
        {criteria("ROOF", "", "", true, true, 3, 920101, 991231), {2}, "text and date together"},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(match(c.criteria), c.found);
    }
}

// A search through the menus: criteria typed into the form, method,
// dates, the count shown, the first found record shown and NEXT highlighted.
TEST_F(Find, SearchThroughTheMenus) {
    add("ALPHA ONE");
    add("BETA");
    add("ALPHA TWO");
    EXPECT_FALSE(edit("MFS"));
    EXPECT_EQ(header(), " SEARCH MODE ?");
    EXPECT_FALSE(edit("MFSALPHA{Esc}JI"));
    EXPECT_NE(headless_row_text(25).find(" 2 RECORDS FOUND !   Press: <ENTER> to Continue."),
              std::string::npos);
    EXPECT_FALSE(edit("MFSALPHA{Esc}JIx{Enter}"));
    EXPECT_EQ(header(), "    1 of    3 ");
    EXPECT_EQ(item_attr(" NEXT "), 15 + 16 * 4);
    EXPECT_FALSE(edit("MFSALPHA{Esc}JI{Enter}N"));
    EXPECT_EQ(header(), "    3 of    3 ");
    EXPECT_EQ(item_attr(" NEXT "), 2);
    EXPECT_NE(item_attr(" PREVIOUS "), 2);
    EXPECT_EQ(GETFIELD(program->fields, program->store, 1, SEARCH_SLOT).substr(0, 5), "ALPHA");
}

// Criteria entry moves between the three fields; Esc ends it and Esc in the
// two menus means method 1 and IGNORE DATE.
TEST_F(Find, CriteriaEntryAndDefaults) {
    add("X", "ONE", "TWO");
    add("X", "ONE", "THREE");
    EXPECT_FALSE(edit("MFS{Down}ONE{Enter}TW{Up}{Up}{Esc}{Esc}{Esc}{Enter}"));
    EXPECT_EQ(program->found.foundCount, 1);
    EXPECT_EQ(program->found.startDateText, std::string(8, static_cast<char>(176)));
}

// With CHECK DATE the range is typed on the status line and may not be left
// empty: an empty start date beeps and is asked again.
TEST_F(Find, DateRangeCannotBeEmpty) {
    add("A", "", "", "03/07/91");
    add("B", "", "", "05/01/91");
    int beeps = headless_beeps();
    EXPECT_FALSE(edit("MFS{Esc}JCA{Enter}030191{Enter}033191{Enter}{Enter}"));
    EXPECT_EQ(headless_beeps(), beeps + 1);
    EXPECT_EQ(program->found.foundCount, 1);
    EXPECT_EQ(program->found.startDateText, "03/01/91");
    EXPECT_EQ(program->found.stopDateText, "03/31/91");
}

struct MenuStateCase {
    const char* script;
    int found;
    const char* enabled;  // the items that are enabled, by key
};

// The menu after 0, 1 and several found records.
TEST_F(Find, MenuStatesAfterASearch) {
    const MenuStateCase cases[] = {
        {"MFSZZZ{Esc}JI{Enter}", 0, "SX"},
        {"MFSONLY{Esc}JI{Enter}", 1, "SEAVCX"},
        {"MFS{Esc}JI{Enter}", 3, "SNEAVCX"},
    };
    const char* const items[] = {" SEARCH ",    " FIRST ", " NEXT ", " PREVIOUS ", " EDIT ",
                                 " PRINT ALL ", " SAVE ",  " CALC ", " EXIT "};
    const char keys[] = "SFNPEAVCX";
    for (const MenuStateCase& c : cases) {
        SCOPED_TRACE(c.script);
        SetUp();
        add("ONLY ONE");
        add("SECOND");
        add("THIRD");
        EXPECT_FALSE(edit(c.script));
        EXPECT_EQ(program->found.foundCount, c.found);
        for (int i = 0; i < 9; ++i) {
            bool enabled = std::string(c.enabled).find(keys[i]) != std::string::npos;
            EXPECT_EQ(item_attr(items[i]) != 2, enabled) << items[i];
        }
    }
}

// A search that finds nothing shows the record shown before it again.
TEST_F(Find, NothingFoundShowsTheRecordAgain) {
    add("ONE");
    add("TWO");
    EXPECT_FALSE(edit("LMFSZZZ{Esc}JI{Enter}"));
    EXPECT_EQ(header(), "    2 of    2 ");
    EXPECT_EQ(headless_row_bytes(7).substr(23, 3), "TWO");
}

// Leaving the FIND MENU and opening it again discards the results.
TEST_F(Find, ResultsDoNotOutliveTheMenu) {
    add("ONE");
    add("TWO");
    EXPECT_FALSE(edit("MFS{Esc}JI{Enter}XF"));
    EXPECT_EQ(program->found.foundCount, 0);
    EXPECT_EQ(item_attr(" NEXT "), 2);
}
