/*
 * Reshapes SQL by finding the words that stand outside quotes, comments and parentheses, without
 * parsing the grammar. SkipNested jumps over the parts to ignore, and TopLevelWords collects what
 * is left with offsets into the text, so that callers can cut or insert at exact places. Those
 * offsets hold only until the text is changed.
 */
#include "SqlText.h"

#include <cwctype>

namespace ado {
namespace {

// A word (keyword, identifier or number) outside quotes, comments and parentheses.
struct Word {
    size_t begin;
    size_t end;
    std::wstring lower;
};

// Everything above 0x7F counts as part of a word, so names in other scripts stay in one piece.
bool IsWordChar(wchar_t c)
{
    return c == L'_' || (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') ||
           c > 0x7F;
}

// Skips a quoted text, comment or parenthesised part that starts at i; returns the index
// after it, or i when none starts there.
size_t SkipNested(const std::wstring& text, size_t i)
{
    // A result greater than i tells the caller to jump, and i itself tells it to handle the
    // character. Quotes, comments and parentheses left open run to the end of the text.
    const size_t n = text.size();
    wchar_t c = text[i];
    if (c == L'\'' || c == L'"' || c == L'`' || c == L'[') {
        wchar_t close = c == L'[' ? L']' : c;
        size_t j = i + 1;
        while (j < n) {
            if (text[j] == close) {
                // For 'a''b' the pair at 2 and 3 is stepped over and the quote at 5 closes, giving
                // 6. Brackets have no such doubling.
                if (close != L']' && j + 1 < n && text[j + 1] == close) {
                    j += 2;  // doubled quote inside the text
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == L'-' && i + 1 < n && text[i + 1] == L'-') {
        size_t j = text.find(L'\n', i);
        return j == std::wstring::npos ? n : j + 1;
    }
    if (c == L'/' && i + 1 < n && text[i + 1] == L'*') {
        size_t j = text.find(L"*/", i + 2);
        return j == std::wstring::npos ? n : j + 2;
    }
    if (c == L'(') {
        size_t j = i + 1;
        while (j < n && text[j] != L')') {
            // The recursion keeps a closing parenthesis inside a quoted text, comment or inner
            // pair from ending this one.
            size_t k = SkipNested(text, j);
            j = k == j ? j + 1 : k;
        }
        return j < n ? j + 1 : n;
    }
    return i;
}

// Words of a subselect or a quoted name are left out, so a column called "from" in quotes is not
// taken for the keyword. lower serves comparison only; the original spelling is read through the
// offsets.
std::vector<Word> TopLevelWords(const std::wstring& text)
{
    std::vector<Word> words;
    size_t i = 0;
    while (i < text.size()) {
        size_t skipped = SkipNested(text, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (IsWordChar(text[i])) {
            size_t j = i;
            std::wstring lower;
            while (j < text.size() && IsWordChar(text[j]))
                lower += static_cast<wchar_t>(std::towlower(text[j++]));
            words.push_back({i, j, lower});
            i = j;
            continue;
        }
        ++i;
    }
    return words;
}

bool IsNumber(const std::wstring& word)
{
    if (word.empty())
        return false;
    for (wchar_t c : word)
        if (c < L'0' || c > L'9')
            return false;
    return true;
}

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f' || c == L'\v'; }

std::wstring Trimmed(const std::wstring& source)
{
    size_t begin = 0;
    size_t end = source.size();
    while (begin < end && IsSpace(source[begin]))
        ++begin;
    // Trailing semicolons have to go because ToEngineStatement may append a limit clause, which
    // would otherwise land in a second statement.
    while (end > begin && (IsSpace(source[end - 1]) || source[end - 1] == L';'))
        --end;
    return source.substr(begin, end - begin);
}

}  // namespace

// Turns a"b into "a""b", so a quote inside the name cannot end the identifier.
std::wstring QuoteIdentifier(const std::wstring& name)
{
    std::wstring quoted = L"\"";
    for (wchar_t c : name) {
        quoted += c;
        if (c == L'"')
            quoted += c;
    }
    return quoted + L"\"";
}

bool IsBlankSql(const std::wstring& text)
{
    size_t i = 0;
    while (i < text.size()) {
        if (IsSpace(text[i]) || text[i] == L';') {
            ++i;
            continue;
        }
        // A lone - or / is not a comment and makes the text non-blank. Past this test SkipNested
        // always moves forward, so the loop ends.
        bool comment = text.compare(i, 2, L"--") == 0 || text.compare(i, 2, L"/*") == 0;
        if (!comment)
            return false;
        i = SkipNested(text, i);
    }
    return true;
}

std::wstring ToEngineStatement(const std::wstring& source)
{
    std::wstring text = Trimmed(source);
    std::vector<Word> words = TopLevelWords(text);
    if (words.empty())
        return text;

    // A bare table name (ADO lets the provider decide what the text is).
    bool singleName = words.size() == 1 && words[0].begin == 0 && words[0].end == text.size();
    bool bracketed = text.size() > 2 && text.front() == L'[' && text.back() == L']' &&
                     text.find(L']') == text.size() - 1;
    if ((singleName && words[0].lower != L"select") || bracketed)
        return L"select * from " + text;

    if (words[0].lower != L"select")
        return text;
    size_t topIndex = 1;
    if (words.size() > 1 && (words[1].lower == L"distinct" || words[1].lower == L"all"))
        topIndex = 2;
    // Requiring a number after top leaves a column of that name alone: in "select top from t" the
    // next word is "from".
    if (words.size() > topIndex + 1 && words[topIndex].lower == L"top" && IsNumber(words[topIndex + 1].lower)) {
        const Word& top = words[topIndex];
        const Word& count = words[topIndex + 1];
        size_t eraseEnd = count.end;
        while (eraseEnd < text.size() && IsSpace(text[eraseEnd]))
            ++eraseEnd;
        // Copied before the erase, which shifts the offsets. "select top 5 a from t" loses
        // characters 7 to 12 and becomes "select a from t limit 5"; the clause goes last because
        // SQLite expects it after any order by.
        std::wstring limit = text.substr(count.begin, count.end - count.begin);
        text.erase(top.begin, eraseEnd - top.begin);
        text += L" limit " + limit;
    }
    return text;
}

std::wstring WithRowIdColumns(const std::wstring& statement, const std::vector<std::wstring>& tables)
{
    std::vector<Word> words = TopLevelWords(statement);
    if (words.empty() || words[0].lower != L"select" || tables.empty())
        return std::wstring();
    const Word* from = nullptr;
    // The check is by word alone, wherever it stands at the top level. An unquoted column called
    // window also gives the empty result, and Fetch then stays with the plain statement.
    for (const Word& word : words) {
        const std::wstring& w = word.lower;
        if (w == L"distinct" || w == L"group" || w == L"having" || w == L"union" || w == L"intersect" ||
            w == L"except" || w == L"window" || w == L"values")
            return std::wstring();
        if (w == L"from" && !from)
            from = &word;
    }
    if (!from)
        return std::wstring();
    std::wstring columns;
    for (const std::wstring& table : tables)
        columns += L", " + QuoteIdentifier(table) + L".rowid";
    std::wstring result = statement;
    // Inserting just before from keeps the given columns at their indexes: "select a from t"
    // becomes "select a , "t".rowid from t".
    result.insert(from->begin, columns + L" ");
    return result;
}

}  // namespace ado
