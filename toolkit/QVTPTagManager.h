// Reader and writer of the toolkit's tagged text: "<TAG>content</TAG>" elements
// that nest, plus the typed records (points, colours, brushes, ...) stored in them.
#ifndef VORNA_TOOLKIT_QVTPTAGMANAGER_H
#define VORNA_TOOLKIT_QVTPTAGMANAGER_H

#include <afx.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class CQVTPColor;
class CQVTPSize;
class CQVTPPoint;
class CQVTPBrush;
class CQVTPImage;
class CQVTPStrokeStyle;
class CQVTPTextFormat;
class CQVTPControlRendererParams;
class CQVTPControlRenderer;
class CQVTPToolBarImages;
struct CQVTPTooltipSettings;
struct CQVTPGridColorData;
struct CQVTPGridColors;

class CQVTPTagManager : public CObject
{
public:
    explicit CQVTPTagManager(LPCTSTR lpszText = NULL);
    // Takes the text over without copying it (up to a first zero, as the text above).
    explicit CQVTPTagManager(CString&& strText);
    virtual ~CQVTPTagManager();

    void SetText(LPCTSTR lpszText = NULL);
    void SetText(CString&& strText);
    // The text still to be read.
    const CString& GetBuffer() const;
    // The text still to be read, handed over: the reader is left empty. A record read in
    // levels passes the rest of its text on this way, so no level keeps a copy of it.
    CString TakeRest();
    // The first element of the tag in the text, as a reader of the text takes it; the text is
    // lent for the read (not copied) and comes back as it was.
    static BOOL PeekElement(CString& strText, LPCTSTR lpszTag, CString& strValue);
    BOOL LoadFromResource(LPCTSTR lpszName, LPCTSTR lpszType);

    // ---- element readers: each cuts the first element of the tag out of the buffer --
    BOOL TakeElement(LPCTSTR lpszTag, CString& strValue);
    BOOL GetStringElement(LPCTSTR lpszTag, CString& strValue);
    BOOL GetTextElement(LPCTSTR lpszTag, CString& strValue);
    BOOL GetBoolElement(LPCTSTR lpszTag, BOOL& bValue);
    BOOL GetIntElement(LPCTSTR lpszTag, int& nValue);
    BOOL GetUIntElement(LPCTSTR lpszTag, UINT& nValue);
    BOOL GetDoubleElement(LPCTSTR lpszTag, double& dValue);

    BOOL GetPointElement(LPCTSTR lpszTag, CPoint& value);
    BOOL GetPointElement(LPCTSTR lpszTag, CQVTPPoint& value);
    BOOL GetSizeElement(LPCTSTR lpszTag, CSize& value);
    BOOL GetSizeFElement(LPCTSTR lpszTag, CQVTPSize& value);
    BOOL GetRectElement(LPCTSTR lpszTag, CRect& value);
    BOOL GetColorElement(LPCTSTR lpszTag, COLORREF& value);
    BOOL GetGraphicsColorElement(LPCTSTR lpszTag, CQVTPColor& value);
    BOOL GetBrushElement(LPCTSTR lpszTag, CQVTPBrush& value);
    BOOL GetStrokeStyleElement(LPCTSTR lpszTag, CQVTPStrokeStyle& value);
    BOOL GetTextFormatElement(LPCTSTR lpszTag, CQVTPTextFormat& value);
    BOOL GetControlRendererParamsElement(LPCTSTR lpszTag, CQVTPControlRendererParams& value);
    BOOL GetControlRendererElement(LPCTSTR lpszTag, CQVTPControlRenderer& value,
                                   LPCTSTR lpszResourceName);
    BOOL GetToolBarImagesElement(LPCTSTR lpszTag, CQVTPToolBarImages& value,
                                 LPCTSTR lpszResourceName);
    BOOL GetTooltipSettingsElement(LPCTSTR lpszTag, CQVTPTooltipSettings& value);
    BOOL GetGridColorDataElement(LPCTSTR lpszTag, CQVTPGridColorData& value);
    BOOL GetGridColorsElement(LPCTSTR lpszTag, CQVTPGridColors& value);

    // ---- scalar text conversions ---------------------------------------------------
    static BOOL BoolFromText(const CString& strText, BOOL& bValue);
    static BOOL IntFromText(const CString& strText, int& nValue);
    static BOOL UIntFromText(const CString& strText, UINT& nValue);
    static BOOL DoubleFromText(const CString& strText, double& dValue);
    static BOOL SplitList(const CString& strText, LPCTSTR lpszSeparator, CStringArray& items,
                          BOOL bTrim = TRUE, BOOL bKeepEmpty = FALSE);
    static void DecodeEntities(CString& str);
    static CString EncodeEntities(const CString& str);

    // ---- record readers ---------------------------------------------------------------
    static BOOL PointFromText(const CString& strText, CPoint& value);
    static BOOL PointFromText(const CString& strText, CQVTPPoint& value);
    static BOOL SizeFromText(const CString& strText, CSize& value);
    static BOOL SizeFFromText(const CString& strText, CQVTPSize& value);
    static BOOL RectFromText(const CString& strText, CRect& value);
    static BOOL ColorFromText(const CString& strText, COLORREF& value);
    static BOOL GraphicsColorFromText(const CString& strText, CQVTPColor& value);
    static BOOL BrushFromText(const CString& strText, CQVTPBrush& value);
    static BOOL ImageFromText(const CString& strText, CQVTPImage& value, int nResourceId = -1);
    static BOOL StrokeStyleFromText(const CString& strText, CQVTPStrokeStyle& value);
    static BOOL TextFormatFromText(const CString& strText, CQVTPTextFormat& value);
    static BOOL ControlRendererParamsFromText(const CString& strText, CQVTPControlRendererParams& value);
    static BOOL ControlRendererFromText(const CString& strText, CQVTPControlRenderer& value,
                                        LPCTSTR lpszResourceName);
    static BOOL ToolBarImagesFromText(const CString& strText, CQVTPToolBarImages& value,
                                      LPCTSTR lpszResourceName);
    static BOOL TooltipSettingsFromText(const CString& strText, CQVTPTooltipSettings& value);
    static BOOL GridColorDataFromText(const CString& strText, CQVTPGridColorData& value);
    static BOOL GridColorsFromText(const CString& strText, CQVTPGridColors& value);
    static COLORREF RecolorByTheme(COLORREF clr, COLORREF clrBase, COLORREF clrTarget);

    // ---- writers ------------------------------------------------------------------------
    // A NULL default means "no default": the value is always written (when not empty
    // or forced).
    static CString PutElement(LPCTSTR lpszTag, const CString& strValue, LPCTSTR lpszDefault,
                              BOOL bForce = FALSE);
    static void AppendElement(CString& strBuffer, const CString& strElement);
    static void PutBlockElement(CString& strBuffer, LPCTSTR lpszTag, const CString& strBlock,
                                BOOL bForce = FALSE);
    static CString PutBoolElement(LPCTSTR lpszTag, BOOL bValue, BOOL bDefault);
    static CString PutIntElement(LPCTSTR lpszTag, int nValue, int nDefault);
    static CString PutUIntElement(LPCTSTR lpszTag, UINT nValue, UINT nDefault);
    static CString PutDWordElement(LPCTSTR lpszTag, DWORD nValue, DWORD nDefault);
    static CString PutDoubleElement(LPCTSTR lpszTag, double dValue, double dDefault);
    static CString PutTextElement(LPCTSTR lpszTag, const CString& strValue,
                                  const CString& strDefault, BOOL bForce = FALSE);

    static CString PutSizeElement(LPCTSTR lpszTag, const CSize& value, const CSize& valueDefault);
    static CString PutRectElement(LPCTSTR lpszTag, const CRect& value, const CRect& valueDefault);
    static CString PutSizeFElement(LPCTSTR lpszTag, const CQVTPSize& value,
                                   const CQVTPSize& valueDefault);
    static CString PutColorElement(LPCTSTR lpszTag, const CQVTPColor& value,
                                   const CQVTPColor& valueDefault);
    static CString ColorToText(const CQVTPColor& value);
    static CString BrushToText(const CQVTPBrush& value, BOOL bForce = FALSE);
    static void PutBrushElement(CString& strBuffer, LPCTSTR lpszTag, const CQVTPBrush& value,
                                BOOL bForce = FALSE);
    static CString ImageToText(const CQVTPImage& value, BOOL bForce = FALSE, BOOL bWithId = TRUE);
    static CString StrokeStyleToText(const CQVTPStrokeStyle& value);
    static void PutStrokeStyleElement(CString& strBuffer, LPCTSTR lpszTag,
                                      const CQVTPStrokeStyle& value);
    static CString TextFormatToText(const CQVTPTextFormat& value);
    static void PutTextFormatElement(CString& strBuffer, LPCTSTR lpszTag,
                                     const CQVTPTextFormat& value);

    // ---- writers into the buffer itself ---------------------------------------------------
    // The elements of the Put... writers above, appended as AppendElement appends them but
    // without a string of their own: a description's save writes an element for each value.
    static void AppendElement(CString& strBuffer, LPCTSTR lpszTag, const CString& strValue, LPCTSTR lpszDefault,
                              BOOL bForce = FALSE);
    static void AppendBoolElement(CString& strBuffer, LPCTSTR lpszTag, BOOL bValue, BOOL bDefault);
    static void AppendIntElement(CString& strBuffer, LPCTSTR lpszTag, int nValue, int nDefault);
    static void AppendUIntElement(CString& strBuffer, LPCTSTR lpszTag, UINT nValue, UINT nDefault);
    static void AppendDoubleElement(CString& strBuffer, LPCTSTR lpszTag, double dValue, double dDefault);
    static void AppendTextElement(CString& strBuffer, LPCTSTR lpszTag, const CString& strValue,
                                  const CString& strDefault, BOOL bForce = FALSE);
    static void AppendSizeElement(CString& strBuffer, LPCTSTR lpszTag, const CSize& value, const CSize& valueDefault);
    static void AppendRectElement(CString& strBuffer, LPCTSTR lpszTag, const CRect& value, const CRect& valueDefault);
    static void AppendSizeFElement(CString& strBuffer, LPCTSTR lpszTag, const CQVTPSize& value,
                                   const CQVTPSize& valueDefault);
    static void AppendColorElement(CString& strBuffer, LPCTSTR lpszTag, const CQVTPColor& value,
                                   const CQVTPColor& valueDefault);

    // A block written in the buffer itself, as PutBlockElement writes one: what is appended
    // to the buffer between the block's start and Close is its content, written as into an
    // empty buffer of its own. Close indents it (or takes the block out again when it stayed
    // empty and is not forced). Blocks nest; each is closed before its parent.
    // A block inside an open block of the same buffer on the same thread leaves its indenting
    // to the outermost one, which indents every level in one pass when it closes: until then
    // the inner levels' text stands without its tabs.
    class CBlock
    {
    public:
        CBlock(CString& strBuffer, LPCTSTR lpszTag, BOOL bForce = FALSE);
        ~CBlock();
        CBlock(const CBlock&) = delete;
        CBlock& operator=(const CBlock&) = delete;
        void Close();

    private:
        CString& m_strBuffer;
        LPCTSTR m_lpszTag;
        BOOL m_bForce;
        int m_nBefore;  // the buffer's length before the block
        int m_nContent; // where the content starts
        BOOL m_bOpen;
        CBlock* m_pOuter; // the block open on this thread when this one opened
        CBlock* m_pRoot;  // the outermost open block of the buffer, which indents
        // The contents of the closed levels inside the root, [start, end) in the buffer as it
        // stands: each line break in one gets a tab. Kept by the root only.
        std::vector<std::pair<int, int>> m_levels;

        void Unlink();
        // Breaks the content with a line break where it starts without one, as a content
        // written first into an empty buffer starts.
        void BreakLead(int& nEnd);
        // Inserts each line break's tabs, one for each level around it, in one pass.
        void IndentLevels(int nEnd);
    };

    static BOOL s_bFormatOutput;
    static COLORREF s_clrRecolorBase;
    static COLORREF s_clrRecolorTarget;

protected:
    // The text as given stays in m_text; a read element is not moved out but its range is
    // marked as cut (m_cuts, start -> end in positions of m_text, merged where they touch).
    // The text still to be read is what lies outside the cuts; m_strBuffer is its joined copy
    // that GetBuffer hands out. Once the cuts cover most of a long text, the kept text is
    // moved together over it (Compact): the next reads search less, and no second block of
    // the text's size is made while the reader runs.
    mutable CString m_strBuffer;
    mutable BOOL m_bBufferStale;
    CString m_text;
    // The cuts in order of their starts: a reader makes a few, mostly at its end, and a list
    // of them takes one block where a tree took one for each.
    typedef std::pair<int, int> CutRange;
    std::vector<CutRange> m_cuts;
    std::vector<CutRange>::const_iterator FirstCutAfter(int nPos) const;
    int m_nCutLength; // characters under the cuts
    BOOL m_bKeepText; // the text is only lent: it is not compacted nor handed out
    // A cut of at least this many characters, over half the text, lets the rest go.
    enum { MinCompactLength = 4096 };

    // The value a Get...Element reads: one string for all of them, so that reading a value
    // allocates nothing once the string has grown to the values' length.
    CString m_strValue;
    enum { MaxKeptValue = 256 };
    BOOL TakeValue(LPCTSTR lpszTag);
    BOOL TakeElementInto(LPCTSTR lpszTag, CString& strValue, BOOL bReuse);

    // The deepest nesting of one tag inside itself that TakeElement follows.
    enum { MaxNesting = 64 };

    // Where the open markers of one tag start, in order. Made by one pass over the text still
    // to be read when the tag is first read. A cut can only cover markers (an entry is checked
    // when it is met) or make one across the place where the text joins (added at the cut),
    // so the entries stay complete. Close markers are searched in the element's content.
    // A record reads a few dozen tags, most of them absent, each once: the index of a tag
    // takes one block of its own (its markers), and the indexes of a reader share one list.
    struct TagIndex
    {
        std::wstring strMarkers; // "<TAG></TAG>"
        int nName = 0;           // the length of TAG
        std::vector<int> opens;
        size_t nFirstOpen = 0; // the entries before it are cut

        const TCHAR* Open() const { return strMarkers.c_str(); }
        int OpenLength() const { return nName + 2; }
        const TCHAR* Close() const { return strMarkers.c_str() + nName + 2; }
        int CloseLength() const { return nName + 3; }
        BOOL IsNamed(const TCHAR* pName, int nLength) const
        {
            return nLength == nName && std::char_traits<TCHAR>::compare(strMarkers.c_str() + 1, pName, nLength) == 0;
        }
    };
    // The indexes a reader starts with room for: their list stays a small block (blocks of
    // half a kilobyte and more are searched for in the heap's lists one by one).
    enum { FirstIndexes = 6 };
    // The indexes in use are the first m_nIndexes: the others keep their memory for the
    // next tags read.
    std::vector<TagIndex> m_index;
    size_t m_nIndexes;
    TagIndex* FindIndex(const TCHAR* pName, int nLength);
    int m_nLongestTag;                 // of the tags indexed so far
    std::vector<size_t> m_oddTags;     // indexed tags whose names hold "<" or ">"
    std::wstring m_strJoinName;        // a name read across a join, kept to spare allocations
    std::vector<TCHAR> m_scratch;      // content gathered across cuts

    // A description is read by a reader for each element and for each level of its record,
    // one after another, each reading a few dozen tags: the lists a reader works with are
    // handed on to the next reader of the thread instead of being freed and made again.
    struct XWorkLists
    {
        std::vector<TagIndex> index;
        std::vector<CutRange> cuts;
        std::vector<size_t> oddTags;
        CString strValue;
    };
    // The most lists kept (readers nest a level for each record level), the most indexes and
    // the most entries of a list kept with them.
    enum { MaxSpareLists = 8, MaxSpareIndexes = 64, MaxSpareEntries = 1024 };
    void TakeSpareLists();
    void GiveBackLists();

    int TextLength() const { return m_text.GetLength(); }
    const TCHAR* Text() const { return m_text.GetString(); }
    // The text outside the cuts, joined.
    CString KeptText() const;
    void ClearIndex();
    void Compact();
    void ForgetCuts();
    // Marks [nStart, nEnd) cut, merged with the cuts it touches; the merged start.
    int AddCut(int nStart, int nEnd);
    // The first position at or after nPos outside the cuts, and the end of the run there.
    int SkipCut(int nPos, int& nRunEnd) const;
    // The position outside the cuts before nPos, or -1.
    int PrevKept(int nPos) const;
    // Whether the kept text from nPos reads lpsz (nLength characters); the end past it.
    BOOL KeptStartsWith(int nPos, LPCTSTR lpsz, int nLength, int& nAfter) const;
    // Whether the marker starts at nPos, which must itself be kept; nAfter: its end.
    BOOL MarkerAt(int nPos, const TCHAR* pMarker, int nLength, int& nAfter) const;
    // The same for a kept nPos whose run ends at nRunEnd.
    BOOL MarkerInRun(int nPos, int nRunEnd, const TCHAR* pMarker, int nLength, int& nAfter) const;
    TagIndex& IndexOf(LPCTSTR lpszTag);
    void Cut(int nStart, int nEnd);
    // After a cut: an open marker of an indexed tag that now spans the join is added to its index.
    void CheckJoin(int nCutStart);
    static void AddOpen(TagIndex& index, int nPos);

    // "<TAG>" as AppendElement starts an element (after a line break when the buffer holds
    // text), and "</TAG>".
    static void OpenValue(CString& strBuffer, LPCTSTR lpszTag, int nTag);
    static void CloseValue(CString& strBuffer, LPCTSTR lpszTag, int nTag);
    static void AppendColorText(CString& strBuffer, const CQVTPColor& value);
    // A number as "%d" (or "%u") prints it, and a double as "%f" prints it (six decimals),
    // written without the C library's printf where the digits are certain.
    static void AppendNumber(CString& strBuffer, long long nValue);
    static void AppendFixed(CString& strBuffer, double dValue);
    // The content of a brush's and of a text format's block.
    static void AppendBrushText(CString& str, const CQVTPBrush& value);
    static void AppendTextFormatText(CString& str, const CQVTPTextFormat& value);
};

// UTF-8 conversions: the output is a new[] array the caller frees; it stays as the
// caller preset it when the text is empty. Results count without the terminator.
int QVTPWideToUTF8(LPCWSTR lpszText, LPSTR& pOut, int nLength = -1);
int QVTPUTF8ToWide(LPCSTR lpszText, LPWSTR& pOut, int nLength = -1);

#endif  // VORNA_TOOLKIT_QVTPTAGMANAGER_H
