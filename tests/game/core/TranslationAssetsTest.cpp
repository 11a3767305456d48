// Checks the packaged translation files: complete, well-formed, loadable, in
// scripts the installed fonts draw, and short enough for their labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "backends/sdl/SdlRenderBackend.h"
#include "engine/render/FontCatalog.h"
#include "engine/ui/TextLayout.h"
#include "game/art/GameFonts.h"
#include "game/core/SystemLanguage.h"
#include "game/core/TranslationFile.h"
#include "game/core/TranslationKeys.h"

namespace dj {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = DRIFTJUMP_TEST_ASSETS_DIR;
constexpr Vec2 kReferenceScreen{1080.0f, 1920.0f};

// One translation file. The code is the file's name without its extension, and the text is kept as
// raw bytes next to the parsed entries, because the checks of line ends, byte order mark and UTF-8
// need what the file really holds.
struct LanguageFile {
    std::string code;
    std::string text;
    std::vector<TranslationEntry> entries;
};

std::vector<LanguageFile> readAll() {
    std::vector<LanguageFile> files;
    // Files are opened in binary mode so that a carriage return reaches the checks on every
    // platform. A directory is listed in no fixed order, so the result is sorted by code to keep
    // failures in the same order from run to run.
    for (const auto& item : fs::directory_iterator(kAssets / "Translations")) {
        std::ifstream in(item.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files.push_back({item.path().stem().string(), text.str(), parseTranslations(text.str())});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
    return files;
}

const std::vector<LanguageFile>& files() {
    // Read once, at the first call. Later calls return the same vector, so iterators taken from
    // separate calls, as in the French test, belong together.
    static const std::vector<LanguageFile> all = readAll();
    return all;
}

// Code points of valid UTF-8; false on any malformed sequence.
bool decodeUtf8(std::string_view text, std::u32string& out) {
    // Takes one sequence per round. The lead byte's high bits give the length, its low bits begin
    // the code point, and each following byte adds six bits. For C3 A9 the length is 2, the lead
    // leaves 3, and 3 * 64 + 0x29 gives U+00E9. When it returns false, the code points decoded
    // before the bad one stay in the output.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // Length 0 means that the byte cannot begin a sequence, such as a stray continuation byte.
        // The second test stops a sequence cut off by the end of the text before the loop below
        // reads past it.
        if (length == 0 || i + length > text.size()) return false;
        // The mask drops the length marker: 0x1F is left for two bytes, 0x0F for three and 0x07
        // for four.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        out += cp;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// Latin, Greek, Cyrillic and common punctuation: what fonts-noto-core and
// the rounded title font draw. No CJK, Thai, Arabic or Hebrew font is installed.
bool drawable(char32_t c) {
    // The line feed is let in because whole files are checked, line ends included. A tab is not.
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0x24F) || (c >= 0x370 && c <= 0x3FF) ||
           (c >= 0x400 && c <= 0x4FF) || (c >= 0x2010 && c <= 0x203A) || c == '\n';
}

// A deterministic width, in em, of text in the wide rounded title font, rounded up.
float estimateEm(std::string_view line) {
    std::u32string cps;
    // Malformed text gets a width that no label can hold, so it fails the fit test instead of
    // passing as short.
    if (!decodeUtf8(line, cps)) return 1e9f;
    const std::u32string narrow = U"iljI!.,:;'|()[]\u00ed\u00ec\u00ee\u00ef\u0131\u0456\u0457\u0458";
    const std::u32string semi = U"frt\u00a1\u00bf-";
    const std::u32string wideLower = U"mw\u0448\u0449\u0436\u044b\u044e\u043c\u0444\u03c9\u03c8";
    const std::u32string wideUpper =
        U"MWOQ\u0416\u0428\u0429\u042e\u042b\u0424\u03a6\u03a8\u03a9\u0414\u2026\u2014%";
    float em = 0.0f;
    // The first matching class wins, so the order matters: "I" must be found among the narrow
    // letters and "M" among the wide ones before the range of capitals takes them at 0.78. Digits
    // and all else not listed count 0.7. "Mit" comes to 1.12 + 0.33 + 0.48 = 1.93 em, or 193
    // pixels at a size of 100.
    for (const char32_t c : cps) {
        if (c == ' ' || c == 0xA0)
            em += 0.3f;
        else if (narrow.find(c) != std::u32string::npos)
            em += 0.33f;
        else if (semi.find(c) != std::u32string::npos)
            em += 0.48f;
        else if (wideUpper.find(c) != std::u32string::npos)
            em += 1.12f;
        else if (wideLower.find(c) != std::u32string::npos)
            em += 0.98f;
        else if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE) || (c >= 0x386 && c <= 0x3AB) ||
                 (c >= 0x400 && c <= 0x42F))
            em += 0.78f;
        else if (c >= 0x3AC && c <= 0x3CE)  // Greek lower case is narrower than Latin
            em += 0.66f;
        else if (c >= 0x430 && c <= 0x45F)  // Cyrillic lower case is wider
            em += 0.72f;
        else
            em += 0.7f;
    }
    return em;
}

// Widths by the real title font through the software renderer, where the
// fonts are installed; otherwise by the estimate.
class Measure {
  public:
    Measure() {
        auto fonts = FontCatalog::load((kAssets / "fonts" / "fonts.conf").string(), gameFonts());
        // With no title font found, the renderer stays null, and that is what width() and name()
        // go by.
        if (fonts.resolve("title").empty()) return;
        SdlRenderBackend::Settings settings;
        settings.fonts = std::move(fonts);
        renderer_ = SdlRenderBackend::offscreen(64, 64, std::move(settings));
    }
    // Width in pixels of one line. The estimate knows only the title font, so without a renderer
    // the font argument has no effect.
    float width(std::string_view line, float pixels, const char* font = "title") {
        if (!renderer_) return estimateEm(line) * pixels;
        TextStyle style;
        style.font = font;
        style.pixelSize = pixels;
        return renderer_->measureText(line, style).x;
    }
    // For the failure messages, so that a reader knows which of the two measures found a text too
    // wide.
    const char* name() const { return renderer_ ? "the game's fonts" : "the estimate"; }

  private:
    std::unique_ptr<SdlRenderBackend> renderer_;
};

// A set drops repeated ids, so comparing its size with that of the key table shows whether a key
// is listed twice.
std::set<std::string> keyIds() {
    std::set<std::string> ids;
    for (const auto& key : kTranslationKeys) ids.emplace(key.id);
    return ids;
}

TEST(TranslationAssets, ThereIsEnglishAndEveryFileIsNamedByACodeTheGameAsksFor) {
    std::set<std::string> asked;
    // Walks the enum by number, which needs its values to run without gaps from 0 and Unknown to
    // be the last. A language placed after Unknown would not be asked for here, and its file would
    // be reported as never loaded.
    for (int l = 0; l <= static_cast<int>(SystemLanguage::Unknown); ++l) {
        std::string code(translationCode(static_cast<SystemLanguage>(l)));
        // File names are compared in lower case. The cast to unsigned char is needed because
        // tolower() is undefined for negative values.
        for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        asked.insert(code);
    }
    std::set<std::string> present;
    for (const auto& file : files()) {
        EXPECT_TRUE(asked.contains(file.code)) << file.code << ".txt would never be loaded";
        present.insert(file.code);
    }
    // The loop above accepts any subset of the known codes, so the languages that must be there
    // are named here.
    for (const char* code : {"en", "de", "fr", "es", "sw", "cz", "ru", "el"})
        EXPECT_TRUE(present.contains(code)) << "no " << code << ".txt";
}

TEST(TranslationAssets, EveryFileHoldsEveryKeyOnceWithAText) {
    const auto ids = keyIds();
    ASSERT_EQ(ids.size(), kTranslationKeys.size()) << "a key is listed twice";
    for (const auto& file : files()) {
        std::map<std::string, std::string> seen;
        for (const auto& entry : file.entries) {
            // emplace() does not insert a key that is already there, which is how a repeated key
            // shows. The first text stays in the map for the checks below.
            EXPECT_TRUE(seen.emplace(entry.key, entry.text).second)
                << file.code << ": " << entry.key << " twice";
            EXPECT_TRUE(ids.contains(entry.key)) << file.code << ": unknown key \"" << entry.key << "\"";
            // A text made only of spaces and line feeds counts as missing.
            EXPECT_NE(entry.text.find_first_not_of(" \n"), std::string::npos)
                << file.code << ": " << entry.key;
        }
        for (const auto& id : ids) EXPECT_TRUE(seen.contains(id)) << file.code << " lacks " << id;
        const auto score = seen.find(std::string(textid::ScoreTop));
        // A file without the key has just been reported, so only a text that is there is looked
        // at. The second search starts after the first match and must find nothing.
        if (score != seen.end()) {
            const auto at = score->second.find("%s");
            EXPECT_TRUE(at != std::string::npos && score->second.find("%s", at + 1) == std::string::npos)
                << file.code << ": score_top needs one %s: " << score->second;
        }
    }
}

TEST(TranslationAssets, FilesAreCleanUtf8InScriptsTheFontsDraw) {
    for (const auto& file : files()) {
        EXPECT_FALSE(file.text.starts_with("\xEF\xBB\xBF")) << file.code;
        EXPECT_EQ(file.text.find('\r'), std::string::npos) << file.code << ": line ends are plain line feeds";
        std::u32string cps;
        // Stops the test at the first malformed file, since only part of its code points would be
        // there to check.
        ASSERT_TRUE(decodeUtf8(file.text, cps)) << file.code << " is not UTF-8";
        for (const char32_t c : cps)
            EXPECT_TRUE(drawable(c)) << file.code << ": U+" << std::hex << static_cast<unsigned>(c);
    }
}

// French sets a no-break space before ":", "?", "!" and ";". An ASCII one
// would let the wrapping put the mark at the start of a line.
TEST(TranslationAssets, FrenchMarksKeepANoBreakSpaceBeforeThem) {
    const auto french =
        std::find_if(files().begin(), files().end(), [](const auto& f) { return f.code == "fr"; });
    ASSERT_NE(french, files().end());
    // Two bytes in UTF-8, so the check below compares the two bytes before a mark, not one
    // character.
    const std::string noBreak = "\u00a0";
    for (const auto& entry : french->entries) {
        for (std::size_t at = entry.text.find_first_of(":?!;"); at != std::string::npos;
             at = entry.text.find_first_of(":?!;", at + 1)) {
            // The size test comes first, since a mark at the very start has nothing before it and
            // the subtraction would wrap round. Each mark needs a space of its own: in "?!" the
            // second mark would fail.
            const bool spaced =
                at >= noBreak.size() && entry.text.compare(at - noBreak.size(), noBreak.size(), noBreak) == 0;
            EXPECT_TRUE(spaced) << "fr: " << entry.key << ": " << entry.text;
        }
    }
}

// A few of the commonest short words of each language: articles,
// prepositions, pronouns, "and", "no". A text of four words or more holds
// one of its file's, which a text in another language seldom does.
const std::map<std::string, std::set<std::string>>& commonWords() {
    // Keyed by the file's code, which need not be the standard language code: Swedish stands under
    // "sw" and Czech under "cz". The words must be in lower case, as words() returns them, and
    // forms with an apostrophe are written whole because words() does not split there.
    static const std::map<std::string, std::set<std::string>> words{
        {"cz", {"a",  "v",   "na", "se",  "je",  "to",    "z",    "do",   "o",   "s",
                "k",  "pro", "tě", "ti",  "tvé", "tvá",   "tvůj", "tvou", "nám", "ne",
                "už", "jak", "za", "než", "tím", "žádné", "této", "moc",  "co"}},
        {"de", {"der",    "die", "das", "und", "zu",  "zum", "zur", "du",   "dein",  "deine", "deiner",
                "deines", "für", "mit", "auf", "im",  "in",  "ein", "eine", "kein",  "keine", "uns",
                "wie",    "ist", "es",  "den", "dem", "des", "am",  "beim", "diese", "dir"}},
        {"el",
         {"το",  "τα",  "η",   "ο",     "να",  "για", "και", "σε",  "στην", "στο", "στη", "από",  "με", "του",
          "της", "των", "μας", "χωρίς", "θες", "σου", "δεν", "ένα", "μια",  "τον", "την", "τους", "πιο"}},
        {"en", {"the", "a",   "an",   "to",   "of",  "and", "your", "you", "it", "is",  "in",
                "on",  "for", "with", "what", "how", "can", "us",   "we",  "no", "not", "than"}},
        {"es", {"el", "la", "los", "las", "de", "del", "y",   "a",   "para", "con", "tu",  "te",
                "en", "un", "una", "que", "no", "más", "por", "sin", "nos",  "lo",  "esta"}},
        {"fi",
         {"ja", "on", "ei", "se", "että", "kuin", "sinun", "meitä", "tätä", "tämän", "nyt", "yhä", "kun",
          "tai", "haluatko", "voit", "kuinka", "mitä"}},
        {"fr", {"le",  "la",   "les",  "de",  "des",  "du", "et",  "à",     "pour",
                "un",  "une",  "ta",   "ton", "tes",  "tu", "te",  "en",    "au",
                "aux", "sans", "plus", "que", "nous", "ça", "sur", "cette", "jusqu'où"}},
        {"it", {"il",    "lo",  "la",  "le",  "i",      "gli",    "di",          "del",  "della", "e",
                "a",     "per", "con", "tua", "tuo",    "un",     "una",         "che",  "ti",    "ci",
                "sulla", "sul", "in",  "più", "niente", "questa", "dell'ultima", "cosa", "agli",  "ne"}},
        {"nl", {"de", "het", "een",  "en",  "om",   "te", "op",  "van",  "je",   "jouw", "in",
                "is", "met", "voor", "dit", "deze", "er", "ons", "geen", "naar", "dan"}},
        {"no", {"og", "å",   "for", "på", "en",  "et",  "av",   "til",   "din", "ditt",  "du",
                "i",  "med", "som", "er", "fra", "oss", "ikke", "ingen", "enn", "denne", "hvor"}},
        {"pl", {"i",   "w",  "na",    "z",      "do",  "aby", "się", "nie", "ci",  "nam", "to",
                "ten", "tę", "twoje", "twojej", "dla", "o",   "bez", "jak", "niż", "co"}},
        {"pt", {"o",   "a",  "os", "as", "de",  "do",  "da",   "e",   "para", "com",  "um",  "uma",
                "que", "no", "na", "em", "sua", "seu", "você", "nos", "sem",  "esta", "isso"}},
        {"ru", {"и",     "в",   "на",  "не", "с",   "по", "для", "что",  "это",  "ты", "тебя",
                "чтобы", "без", "нам", "мы", "как", "к",  "чем", "этот", "твои", "из"}},
        {"sw", {"och", "att", "en",   "ett",  "av",    "på",   "för", "med", "till", "din", "ditt", "du", "i",
                "som", "är",  "inte", "inga", "ingen", "från", "oss", "den", "här",  "det", "än",   "hur"}},
        {"tr",
         {"ve", "bir", "bu", "için", "da", "de", "ile", "mi", "mı", "misin", "daha", "en", "çok", "sen",
          "bize", "seni", "ne", "yok", "az"}},
        {"uk", {"і",   "й",   "в",   "у",  "на", "не", "з",   "для", "що",   "це",  "ти",
                "щоб", "без", "нам", "ми", "як", "до", "ніж", "цей", "твої", "тебе"}},
    };
    return words;
}

std::string utf8(char32_t c) {
    std::string out;
    // Encodes one code point in one to three bytes, so it must not be above U+FFFF. What words()
    // passes has been through letter() and ends at U+04FF. U+00E9 becomes C3 A9.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Upper case to lower in the scripts the files use.
char32_t lower(char32_t c) {
    // In these four blocks the lower case lies 0x20 further on: "A" 0x41 to 0x61, U+0410 to
    // U+0430. U+00D7 is the multiplication sign in the middle of the Latin capitals and has no
    // lower case.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB) ||
        (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    // The Cyrillic letters before U+0410 lie 0x50 from their lower case, as U+0406 to U+0456 in
    // Ukrainian.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    // Latin Extended-A: pairs of upper then lower case, starting on even code
    // points but for the runs from U+0139 to U+0148 and U+0179 to U+017E.
    const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // Upper case is even outside the odd runs and odd inside them. U+011A is even and outside, so
    // it becomes U+011B; U+0141 is odd and inside, so it becomes U+0142; U+011B itself matches
    // neither case and stays.
    if (c >= 0x100 && c <= 0x17F && c != 0x138 && c != 0x149 && (c % 2 == 1) == oddRun) return c + 1;
    if (c == 0x386) return 0x3AC;
    // Accented Greek capitals do not keep the 0x20 distance: U+0388 goes to U+03AD.
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    return c;
}

bool letter(char32_t c) {
    // Apostrophe and hyphen belong to a word, so "dell'ultima" stays in one piece and can match
    // the list. The wide range takes in accented Latin, Greek and Cyrillic, less the
    // multiplication and division signs.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'' || c == '-' ||
           (c >= 0xC0 && c <= 0x4FF && c != 0xD7 && c != 0xF7);
}

// The words of a text, in lower case; "%s" and numbers are no words.
std::vector<std::string> words(std::string_view text) {
    std::u32string cps;
    decodeUtf8(text, cps);
    std::vector<std::string> out;
    std::string word;
    // Goes one step past the end, so that a word at the very end of the text is closed and kept
    // like the others.
    for (std::size_t i = 0; i <= cps.size(); ++i) {
        // Without this the "s" of "%s" would count as a word, and as "s" is among the Czech common
        // words, it would let a text in the wrong language pass.
        const bool placeholder = i + 1 < cps.size() && cps[i] == '%' && cps[i + 1] == 's';
        if (i < cps.size() && letter(cps[i]) && !placeholder) {
            word += utf8(lower(cps[i]));
            continue;
        }
        // The unit for milliseconds, in Latin or Cyrillic letters, says nothing about the language
        // and must not help a text reach four words.
        if (!word.empty() && word != "ms" && word != "мс") out.push_back(word);
        word.clear();
        if (placeholder) ++i;
    }
    return out;
}

TEST(TranslationAssets, EveryTextOfFourWordsOrMoreHoldsACommonWordOfItsLanguage) {
    for (const auto& file : files()) {
        const auto common = commonWords().find(file.code);
        // A file in a new language stops the test here until its words are added to commonWords().
        ASSERT_NE(common, commonWords().end()) << "no common words for " << file.code;
        for (const auto& entry : file.entries) {
            const auto found = words(entry.text);
            // Short labels often hold no article or preposition at all, so they are not judged.
            if (found.size() < 4) continue;
            const bool known = std::any_of(found.begin(), found.end(),
                                           [&](const std::string& w) { return common->second.contains(w); });
            EXPECT_TRUE(known) << file.code << ": " << entry.key
                               << " may not be in its language: " << entry.text;
        }
    }
}

// The widest number of `digits` digits in the title font: each digit its widest one.
std::string widestNumber(Measure& measure, int digits, float pixels) {
    // Tries the ten digits one by one and repeats the widest. On a tie the earlier digit stays, so
    // under the estimate, where all digits are equally wide, five digits give "00000".
    char widest = '0';
    for (char d = '1'; d <= '9'; ++d)
        if (measure.width(std::string(1, d), pixels) > measure.width(std::string(1, widest), pixels))
            widest = d;
    return std::string(static_cast<std::size_t>(digits), widest);
}

// Scores are sized for five digits; a tap's offset and the spread of a run's
// taps are under a second (the nearest perfect moment is at most half a drift
// to and fro away), so three; an advertisement's video counts down whole
// seconds from under a minute.
constexpr int kScoreDigits = 5;
constexpr int kMillisecondDigits = 3;
constexpr int kSecondDigits = 2;
// A continue's price in stars.
constexpr int kPriceDigits = 2;

// Fills only the first "%s" and leaves a text without one as it is, so calling it again fills the
// next.
void fill(std::string& text, const std::string& with) {
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, with);
}

const TextBox& boxOf(std::string_view id) {
    // The id must be in the key table, since the search result is used without a test for the end.
    // The reference points into the table itself.
    const auto key = std::find_if(kTranslationKeys.begin(), kTranslationKeys.end(),
                                  [&](const auto& k) { return k.id == id; });
    return key->box;
}

// The text of `key` as the game shows it at its widest: each "%s" filled
// with the largest number it takes, or with the widest of the texts that go
// into it.
std::string assembled(const std::map<std::string, std::string>& file, std::string_view key,
                      Measure& measure) {
    // Numbers are measured at the label's own font size. The map must hold the key, and also the
    // title for the banner and both timing texts for the average, because at() throws for a key
    // that is not there.
    const float pixels = boxOf(key).fontPixels;
    std::string text = file.at(std::string(key));
    if (key == textid::ScoreTop || key == textid::ScoreLast || key == textid::DailyBest ||
        key == textid::SlowerBestScore || key == textid::ChallengeBeat || key == textid::ChallengeBeaten ||
        key == textid::ChallengeMarker || key == textid::ShareText) {
        fill(text, widestNumber(measure, kScoreDigits, pixels));
    } else if (key == textid::ContinueForStars || key == textid::StarsContinue || key == textid::NoContinue) {
        fill(text, widestNumber(measure, kPriceDigits, pixels));
    } else if (key == textid::TimingEarly || key == textid::TimingLate) {
        fill(text, widestNumber(measure, kMillisecondDigits, pixels));
    } else if (key == textid::AdRewardIn || key == textid::AdEndsIn) {
        fill(text, widestNumber(measure, kSecondDigits, pixels));
    } else if (key == textid::PageLoading) {
        fill(text, "100");
    } else if (key == textid::PageQueryProblem) {
        // Two of the query's problems, as the page joins them.
        fill(text, "seed=abc: not a whole number; lang=xx: no such language");
    } else if (key == textid::PageStopped) {
        fill(text, "RuntimeError: unreachable code");
    } else if (key == textid::ShareSaved) {
        // A picture in a pictures folder of an ordinary home, as the screen shortens it.
        fill(text, "~/Pictures/Driftjump-2025-12-31-235959-2.png");
    } else if (key == textid::AdBannerTitle) {
        // The banner shows the game's title, taken from the same file so that its length is the
        // one in that language.
        fill(text, file.at(std::string(textid::GameTitle)));
    } else if (key == textid::TimingAverage) {
        // This text has two gaps. The first takes the early or the late text, whichever is wider
        // with its number in, and the second takes another number of three digits.
        std::string side;
        for (const auto inner : {textid::TimingEarly, textid::TimingLate}) {
            std::string candidate = file.at(std::string(inner));
            // The number goes into the inner text before that text goes into the outer one.
            // Otherwise the next fill() would find the inner "%s" first and leave the outer one
            // open.
            fill(candidate, widestNumber(measure, kMillisecondDigits, pixels));
            if (side.empty() || measure.width(candidate, pixels) > measure.width(side, pixels))
                side = candidate;
        }
        fill(text, side);
        fill(text, widestNumber(measure, kMillisecondDigits, pixels));
    }
    return text;
}

TEST(TranslationAssets, EveryTextFitsItsLabelAtFullSizeAsTheGameAssemblesIt) {
    ASSERT_GE(kReferenceScreen.x, 1080.0f);
    // One measure serves all files, so the fonts are loaded once and every language is judged the
    // same way.
    Measure measure;
    for (const auto& file : files()) {
        std::map<std::string, std::string> table;
        for (const auto& entry : file.entries) table.emplace(entry.key, entry.text);
        for (const auto& key : kTranslationKeys) {
            // A missing key is reported by the test that looks for every key, so it is passed over
            // here, before assembled() would throw on it.
            if (!table.contains(std::string(key.id))) continue;
            const std::string text = assembled(table, key.id, measure);
            // A "%s" still there means that the text has more gaps than its key should, or that a
            // new key with a number has no branch in assembled().
            EXPECT_EQ(text.find("%s"), std::string::npos) << file.code << ": " << key.id << " has a %s left";
            const TextBox box = key.box;
            // Lines are broken with the same font, size and width that the label has, so the count
            // below is the one for that box.
            const auto lines = ui::breakLines(text, box.width, [&](std::string_view line) {
                return measure.width(line, box.fontPixels, box.font);
            });
            // A one-line label does not wrap: its text is as wide as it is whole.
            float widest = box.lines == 1 ? measure.width(text, box.fontPixels, box.font) : 0.0f;
            // The number of lines alone is not enough: each line must also be no wider than the
            // box.
            for (const auto& line : lines)
                widest = std::max(widest, measure.width(line, box.fontPixels, box.font));
            EXPECT_LE(static_cast<int>(lines.size()), box.lines)
                << file.code << ": " << key.id << " takes " << lines.size() << " lines by " << measure.name()
                << ": " << text;
            // The message gives the width as a share of the box: 1.05 means that the text is five
            // per cent too wide.
            EXPECT_LE(widest, box.width) << file.code << ": " << key.id << " by " << measure.name() << " is "
                                         << widest / box.width << " of its box: " << text;
        }
    }
}

}  // namespace
}  // namespace dj
