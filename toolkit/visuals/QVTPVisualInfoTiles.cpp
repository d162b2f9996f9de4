// Tag cloud, tree map and tile board records of the visual container description.
#include "QVTPGlobalData.h"
#include "QVTPTagCloud.h"
#include "QVTPTagManager.h"
#include "QVTPVisualInfo.h"
#include "QVTPVisualInfoSupport.h"

#include <algorithm>
#include <cmath>

namespace
{
// Turns tag clouds, tree maps and tile boards into tagged text and back. Each Read moves its text
// into a tag manager and takes nested lists or blocks out before its own fields, because inner
// records reuse the same tags; records with a base then hand the rest to the base Read. Write
// appends to one growing string, base part first, and mostly leaves out values equal to the
// starting ones, so constructor defaults and Write defaults must stay equal. The elements own
// their list records as raw pointers and delete them. Tree-map groups contain groups, so their
// reading also shares a depth counter and a drop flag per thread.
typedef CQVTPTagManager TM;
typedef CQVTPVisualInfo VI;

// Gives an empty string when the format equals the default, so callers can append the result
// without a test. The default passed in must be the one the constructor starts from, because a
// format left out here has to come back from there.
CString TextFormatUnlessDefault(const CQVTPTextFormat& fmt, const CQVTPTextFormat& fmtDefault)
{
    CString str;
    if (!(fmt == fmtDefault))
        TM::PutTextFormatElement(str, T(VI::T_TEXTFORMAT), fmt);
    return str;
}

// While the global regular font has no handle, the structure stays zeroed and its height is 0.
// Sizes derived from it then shrink to their fixed parts.
LOGFONT RegularLogFont()
{
    LOGFONT lf = {};
    if (qvtpGlobalData.FontRegular.GetSafeHandle() != NULL)
        qvtpGlobalData.FontRegular.GetLogFont(&lf);
    return lf;
}

// The tag cloud's starting format: the regular font at twice its height, centred.
CQVTPTextFormat TagCloudDefaultFormat()
{
    LOGFONT lf = RegularLogFont();
    // Doubling keeps the sign, which matters because a negative lfHeight asks for a character
    // height: -12 becomes -24, still a character height.
    lf.lfHeight *= 2;
    CQVTPTextFormat fmt;
    fmt.CreateFromLogFont(lf);
    fmt.m_nTextAlignment = 2;
    fmt.m_nTextVertAlignment = 2;
    return fmt;
}

// A tree-map group's starting caption format: the regular font, centred and clipped.
CQVTPTextFormat TreeMapGroupDefaultFormat()
{
    CQVTPTextFormat fmt;
    fmt.CreateFromLogFont(RegularLogFont());
    fmt.m_nTextAlignment = 2;
    fmt.m_nTextVertAlignment = 2;
    fmt.m_bClipping = TRUE;
    return fmt;
}

const CQVTPColor kWhite(1.0, 1.0, 1.0, 1.0);
// Colour parts run from 0 to 1, hence the division by 255.0; with an integer 255 each of these
// would become 0.
const CQVTPColor kSteelBlue(70 / 255.0, 130 / 255.0, 180 / 255.0, 1.0);

// Each item of a list in its own block, the blocks in one list block (left out when empty).
template <class TArray>
void WriteList(CString& strText, const TArray& items, LPCTSTR lpszList, LPCTSTR lpszItem)
{
    TM::CBlock list(strText, lpszList);
    for (INT_PTR i = 0; i < items.GetSize(); i++)
    {
        // A NULL entry leaves no block behind, so the text can hold fewer items than the array and
        // later items move up when read back.
        if (items[i] == NULL)
            continue;
        TM::CBlock item(strText, lpszItem);
        items[i]->Write(strText);
        item.Close();
    }
    list.Close();
}

// Takes the list block and reads every item block in it into a new record; a list past
// MaxListItems marks the description damaged.
template <class TRecord, class TArray>
void ReadList(TM& tm, TArray& items, LPCTSTR lpszList, LPCTSTR lpszItem)
{
    // Without the list block the array stays as it was. Records are added to what the array
    // already holds; nothing is cleared first.
    CString strList;
    if (!tm.TakeElement(lpszList, strList))
        return;
    TM tmList(std::move(strList));
    CString strItem;
    while (tmList.TakeElement(lpszItem, strItem))
    {
        // The test runs once a further item has been found, so a list of exactly MaxListItems
        // records is read in full without being marked. Only an item beyond that sets the mark,
        // and the records read so far are kept.
        if (items.GetSize() >= MaxListItems)
        {
            MarkDescriptionDamaged();
            break;
        }
        // The array takes ownership only when Read answers TRUE; a refused record is deleted here
        // and the loop goes on with the next item.
        TRecord* pRecord = new TRecord;
        if (pRecord->Read(std::move(strItem)))
            items.Add(pRecord);
        else
            delete pRecord;
    }
}

// How deep tree-map groups are being read on this thread, and whether a read dropped
// groups nested too deep (every group above then answers FALSE).
thread_local int t_nGroupDepth = 0;
thread_local bool t_bGroupsDropped = false;

// Counts one level for as long as it is in scope. The destructor lowers the count on every way
// out, including a break or an exception. Copying is forbidden because a copy would lower the
// count without having raised it.
struct GroupLevel
{
    GroupLevel() { ++t_nGroupDepth; }
    ~GroupLevel() { --t_nGroupDepth; }
    GroupLevel(const GroupLevel&) = delete;
    GroupLevel& operator=(const GroupLevel&) = delete;
};
} // namespace

// ---- tag cloud ------------------------------------------------------------------------------

BOOL CQVTPVisualInfo::XTagCloudData::Read(CString strText)
{
    // A tag record has no base part to read, so whatever is left in the manager is dropped. The
    // answer is TRUE whatever the text holds, which means ReadList keeps each tag.
    TM tm(std::move(strText));
    tm.GetBrushElement(T(T_FILL_BRUSH), m_brFill);
    tm.GetDoubleElement(s_szTag_Value, m_dblValue);
    GetBoundedText(tm, T(T_LABEL), m_strLabel);
    tm.GetGraphicsColorElement(T(T_TEXT_BRUSH), m_clrText);
    tm.GetGraphicsColorElement(T(T_TEXT_HIGHLIGHTED_BRUSH), m_clrTextHighlighted);
    tm.GetGraphicsColorElement(T(T_FILL_OUTLINE), m_clrBorder);
    return TRUE;
}

void CQVTPVisualInfo::XTagCloudData::Write(CString& strText)
{
    // The value is written even at 0, so a tag whose fields are all defaults is still there.
    CString strValue;
    // %f keeps six decimals: 0.1234567 is written as 0.123457 and reads back as that.
    strValue.Format(_T("%f"), m_dblValue);
    TM::AppendElement(strText, s_szTag_Value, strValue, NULL, TRUE);
    TM::AppendTextElement(strText, T(T_LABEL), m_strLabel, CString());
    TM::PutBrushElement(strText, T(T_FILL_BRUSH), m_brFill);
    TM::AppendColorElement(strText, T(T_TEXT_BRUSH), m_clrText, CQVTPColor());
    TM::AppendColorElement(strText, T(T_TEXT_HIGHLIGHTED_BRUSH), m_clrTextHighlighted, CQVTPColor());
    TM::AppendColorElement(strText, T(T_FILL_OUTLINE), m_clrBorder, CQVTPColor());
}

// These starting values are repeated as the defaults in Write. A maximum weight of 5, for example,
// is not written and comes back only because the constructor sets 5, so a change here needs the
// same change there, and it also alters what existing descriptions without the element mean.
CQVTPVisualInfo::XElementTagCloud::XElementTagCloud()
    : XElement(s_Tags[T_TagCloud]), m_nSortOrder(0), m_bDescending(FALSE), m_nMaxWeight(5), m_dblFontSizeStep(0.0),
      m_dblMarginHorz(5.0), m_dblMarginVert(5.0), m_fmtText(TagCloudDefaultFormat()), m_brFill(kWhite, 1.0),
      m_clrText(0.0, 0.0, 0.0, 1.0), m_clrTextHighlighted(kSteelBlue)
{
}

// The array holds plain pointers that ReadList created with new, so the cloud must free them
// itself. Deleting a NULL entry does no harm.
CQVTPVisualInfo::XElementTagCloud::~XElementTagCloud()
{
    for (INT_PTR i = 0; i < m_arDataObjects.GetSize(); i++)
        delete m_arDataObjects[i];
}

BOOL CQVTPVisualInfo::XElementTagCloud::Read(CString strText)
{
    TM tm(std::move(strText));
    // The tags first, so that no tag's field is taken for the cloud's.
    ReadList<XTagCloudData>(tm, m_arDataObjects, T(T_DATA_OBJECTS), T(T_DATA_OBJECT));
    m_nSortOrder = ClampedInt(tm, T(T_SORT_ORDER), 0, 0, 2);
    tm.GetBoolElement(T(T_SORT_DESCENDING), m_bDescending);
    // The levels as the live cloud keeps them.
    if (tm.GetIntElement(T(T_MAX_WEIGHT), m_nMaxWeight))
        m_nMaxWeight = std::min(std::max(m_nMaxWeight, 1), (int)CQVTPTagCloud::MAX_WEIGHT_LEVELS);
    tm.GetDoubleElement(T(T_FONT_SIZE_STEP), m_dblFontSizeStep);
    tm.GetDoubleElement(T(T_MARGIN_HORZ), m_dblMarginHorz);
    tm.GetDoubleElement(T(T_MARGIN_VERT), m_dblMarginVert);
    tm.GetTextFormatElement(T(T_TEXTFORMAT), m_fmtText);
    tm.GetBrushElement(T(T_FILL_BRUSH), m_brFill);
    tm.GetGraphicsColorElement(T(T_TEXT_BRUSH), m_clrText);
    tm.GetGraphicsColorElement(T(T_TEXT_HIGHLIGHTED_BRUSH), m_clrTextHighlighted);
    // The base record sees only what the cloud's own reads leave, and its result decides the whole
    // read.
    return XElement::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XElementTagCloud::Write(CString& strText)
{
    XElement::Write(strText);
    TM::AppendIntElement(strText, T(T_SORT_ORDER), m_nSortOrder, 0);
    TM::AppendBoolElement(strText, T(T_SORT_DESCENDING), m_bDescending, FALSE);
    TM::AppendIntElement(strText, T(T_MAX_WEIGHT), m_nMaxWeight, 5);
    TM::AppendDoubleElement(strText, T(T_FONT_SIZE_STEP), m_dblFontSizeStep, 0.0);
    TM::AppendDoubleElement(strText, T(T_MARGIN_HORZ), m_dblMarginHorz, 5.0);
    TM::AppendDoubleElement(strText, T(T_MARGIN_VERT), m_dblMarginVert, 5.0);
    // The default is worked out again from the regular font at this moment. If that font has
    // changed since the cloud was built, an untouched format no longer matches and is written out
    // in full.
    strText += TextFormatUnlessDefault(m_fmtText, TagCloudDefaultFormat());
    // Always written: an emptied fill must read back empty, not white.
    TM::PutBrushElement(strText, T(T_FILL_BRUSH), m_brFill, TRUE);
    TM::AppendColorElement(strText, T(T_TEXT_BRUSH), m_clrText, CQVTPColor(0.0, 0.0, 0.0, 1.0));
    TM::AppendColorElement(strText, T(T_TEXT_HIGHLIGHTED_BRUSH), m_clrTextHighlighted, kSteelBlue);
    // The tags go last in the text although Read takes them first. That works because elements are
    // found by tag and not by position.
    WriteList(strText, m_arDataObjects, T(T_DATA_OBJECTS), T(T_DATA_OBJECT));
}

// ---- tree map -------------------------------------------------------------------------------

void CQVTPVisualInfo::XTreeMapData::Write(CString& strText)
{
    // The name also tells what kind of node this is: XTreeMapGroup::Read compares it with the
    // group tag to recognise a nested group before building it.
    TM::AppendElement(strText, s_szTag_Name, m_strName, NULL);
}

BOOL CQVTPVisualInfo::XTreeMapNode::Read(CString strText)
{
    TM tm(std::move(strText));
    tm.GetDoubleElement(s_szTag_Value, m_dblValue);
    // A node's area is its share of its group's sum: a value that is no number, or no finite
    // one, has none, and it kept no place among its siblings from one load to the next.
    if (!std::isfinite(m_dblValue))
        m_dblValue = 0.0;
    GetBoundedText(tm, T(T_LABEL), m_strLabel);
    return XTreeMapData::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XTreeMapNode::Write(CString& strText)
{
    XTreeMapData::Write(strText);
    // A value of 0 is left out, and so is one that Read replaced by 0 because it was not finite.
    TM::AppendDoubleElement(strText, s_szTag_Value, m_dblValue, 0.0);
    TM::AppendTextElement(strText, T(T_LABEL), m_strLabel, CString());
}

CQVTPVisualInfo::XTreeMapGroup::XTreeMapGroup() : XTreeMapData(s_Tags[T_TreeMapGroup]), m_fmtText(TreeMapGroupDefaultFormat())
{
}

// Deleting a nested group runs this same destructor for its own nodes, so the whole subtree is
// freed from the top. The nodes are stored as XTreeMapData pointers, so this relies on that base
// having a virtual destructor.
CQVTPVisualInfo::XTreeMapGroup::~XTreeMapGroup()
{
    for (INT_PTR i = 0; i < m_arNodes.GetSize(); i++)
        delete m_arNodes[i];
}

BOOL CQVTPVisualInfo::XTreeMapGroup::Read(CString strText)
{
    // Depth is 0 only for the outermost group, since nested ones are read while a GroupLevel is
    // alive. Clearing the flag there alone starts each tree afresh and keeps a nested group from
    // wiping out a drop recorded earlier in the same tree.
    if (t_nGroupDepth == 0)
        t_bGroupsDropped = false;
    // The group's own fields are read and the rest of its text let go before the nodes:
    // each level down would otherwise hold its own copy of that rest (a block repeated
    // thousands of times held megabytes a level).
    CString strNodes;
    BOOL bRead = FALSE;
    {
        TM tm(std::move(strText));
        // The nodes come out before the label, margins and brushes, because nested groups carry
        // the same tags and theirs could otherwise be taken for this group's. A nested group also
        // repeats the T_NODES tag inside this block.
        TakeWholeElement(tm, T(T_NODES), strNodes);
        GetBoundedText(tm, T(T_LABEL), m_strLabel);
        tm.GetDoubleElement(T(T_MARGIN_HORZ), m_dblMarginHorz);
        tm.GetDoubleElement(T(T_MARGIN_VERT), m_dblMarginVert);
        tm.GetTextFormatElement(T(T_TEXTFORMAT), m_fmtText);
        tm.GetBrushElement(T(T_FILL_BRUSH), m_brFill);
        tm.GetBrushElement(T(T_TEXT_BRUSH), m_brText);
        bRead = XTreeMapData::Read(tm.TakeRest());
    }
    if (!strNodes.IsEmpty())
    {
        // Raised before the loop, so groups directly under the outermost one are tested at depth
        // 1, their child groups at depth 2, and so on. With a bound of 3, groups one to three
        // levels below the outermost are read and those on the fourth are dropped.
        GroupLevel level;
        TM tmNodes(std::move(strNodes));
        CString strNode;
        while (TakeWholeElement(tmNodes, T(T_NODE), strNode))
        {
            // A node past the limit ends the loop and marks the description, but it does not set
            // the drop flag, so it does not by itself turn this group's answer to FALSE.
            if (m_arNodes.GetSize() >= MaxListItems)
            {
                MarkDescriptionDamaged();
                break;
            }
            CString strName;
            // The name is only peeked at, because the same text goes on to the factory below.
            TM::PeekElement(strNode, s_szTag_Name, strName);
            // A group past the bound is dropped with all it holds; leaves at that level stay.
            if (strName == s_Tags[T_TreeMapGroup] && t_nGroupDepth > MaxNesting)
            {
                t_bGroupsDropped = true;
                MarkDescriptionDamaged();
                continue;
            }
            // NULL means that no node came of this text; it is skipped and its siblings are still
            // read. A node that is returned belongs to the group from here on.
            XTreeMapData* pNode = CreateTreeMapNodeFromBuffer(std::move(strNode));
            if (pNode != NULL)
                m_arNodes.Add(pNode);
        }
    }
    // A drop changes only the answer: the nodes already read stay in m_arNodes and can still be
    // shown or written.
    return bRead && !t_bGroupsDropped;
}

void CQVTPVisualInfo::XTreeMapGroup::Write(CString& strText)
{
    XTreeMapData::Write(strText);
    TM::AppendTextElement(strText, T(T_LABEL), m_strLabel, CString());
    TM::AppendDoubleElement(strText, T(T_MARGIN_HORZ), m_dblMarginHorz, 1.0);
    TM::AppendDoubleElement(strText, T(T_MARGIN_VERT), m_dblMarginVert, 1.0);
    strText += TextFormatUnlessDefault(m_fmtText, TreeMapGroupDefaultFormat());
    TM::PutBrushElement(strText, T(T_FILL_BRUSH), m_brFill);
    TM::PutBrushElement(strText, T(T_TEXT_BRUSH), m_brText);
    // Nested groups come back into this method through WriteList, so one call on the outermost
    // group writes the whole tree.
    WriteList(strText, m_arNodes, T(T_NODES), T(T_NODE));
}

BOOL CQVTPVisualInfo::XElementTreeMap::Read(CString strText)
{
    // The element's own fields first, the rest of its text let go before the groups are read.
    CString strRoot;
    BOOL bRead = FALSE, bHasRoot = FALSE;
    {
        TM tm(std::move(strText));
        // The root block goes first, since everything the groups contain sits inside it and must
        // not be searched for the element's own fields.
        bHasRoot = TakeWholeElement(tm, T(T_ROOT), strRoot);
        m_nLayoutType = ClampedInt(tm, T(T_LAYOUT_TYPE), 1, 0, 1);
        bRead = XElement::Read(tm.TakeRest());
    }
    // A description without a root block counts as read and leaves m_Root as it was. The root is
    // read even if the element's own part failed, so as much as possible is loaded before the two
    // results are joined.
    const BOOL bRoot = bHasRoot ? m_Root.Read(std::move(strRoot)) : TRUE;
    return bRead && bRoot;
}

void CQVTPVisualInfo::XElementTreeMap::Write(CString& strText)
{
    XElement::Write(strText);
    TM::AppendIntElement(strText, T(T_LAYOUT_TYPE), m_nLayoutType, 1);
    TM::CBlock root(strText, T(T_ROOT));
    m_Root.Write(strText);
    root.Close();
}

// ---- tile board items -----------------------------------------------------------------------

void CQVTPVisualInfo::XWinUIBaseElement::ReadView(const CString& strText)
{
    // Works in a manager of its own on the text of the view block alone, so the view's T_RTC_NAME
    // cannot be mixed up with the item's. Both the base Read and the caption button's Read come
    // here, whichever takes the block first.
    TM tm(strText);
    tm.GetStringElement(T(T_RTC_NAME), m_strViewRTI);
    tm.GetUIntElement(T(T_ID_VIEW), m_nViewResID);
    GetBoundedText(tm, T(T_TEXT_VIEW), m_strViewName);
}

BOOL CQVTPVisualInfo::XWinUIBaseElement::Read(CString strText)
{
    TM tm(std::move(strText));
    GetBoundedText(tm, T(T_TEXT_NAME), m_strName);
    GetBoundedText(tm, T(T_TOOLTIP), m_strToolTip);
    GetBoundedText(tm, T(T_DESCRIPTION), m_strDescription);
    tm.GetBoolElement(T(T_VISIBLE), m_bIsVisible);
    tm.GetGraphicsColorElement(T(T_TEXT_BRUSH), m_clrText);
    CString strView;
    if (tm.TakeElement(T(T_VIEW), strView))
        ReadView(strView);
    // Only now: the view's own RTC_NAME is gone.
    tm.GetStringElement(T(T_RTC_NAME), m_strRTI);
    // The answer is TRUE whatever was found. Buttons, group captions and tiles return this result
    // as their own, so ReadList keeps each of them.
    return TRUE;
}

void CQVTPVisualInfo::XWinUIBaseElement::Write(CString& strText)
{
    TM::AppendElement(strText, T(T_RTC_NAME), m_strRTI, _T(""));
    // The name is written even when empty, so an item whose fields are all defaults is kept.
    TM::AppendElement(strText, T(T_TEXT_NAME), TM::EncodeEntities(m_strName), NULL, TRUE);
    TM::AppendTextElement(strText, T(T_TOOLTIP), m_strToolTip, CString());
    TM::AppendTextElement(strText, T(T_DESCRIPTION), m_strDescription, CString());
    TM::AppendBoolElement(strText, T(T_VISIBLE), m_bIsVisible, TRUE);
    TM::AppendColorElement(strText, T(T_TEXT_BRUSH), m_clrText, CQVTPColor());
    // The view's class name decides whether there is a view block at all; without it the resource
    // ID and the view's text are not written either.
    if (!m_strViewRTI.IsEmpty())
    {
        CString strView;
        TM::AppendElement(strView, T(T_RTC_NAME), m_strViewRTI, _T(""));
        TM::AppendUIntElement(strView, T(T_ID_VIEW), m_nViewResID, 0);
        TM::AppendTextElement(strView, T(T_TEXT_VIEW), m_strViewName, CString());
        TM::PutBlockElement(strText, T(T_VIEW), strView);
    }
    // Written here for all items, yet the base Read does not take it back: each derived Read must
    // take this block itself, before it looks for its own fields. The text goes in as a block,
    // without the entity encoding that the name gets.
    TM::PutBlockElement(strText, T(T_CUSTOM_PROPS), m_strCustomProps);
}

BOOL CQVTPVisualInfo::XWinUICaptionButton::Read(CString strText)
{
    TM tm(std::move(strText));
    // The application's own properties first: tags inside them are never the item's.
    tm.TakeElement(T(T_CUSTOM_PROPS), m_strCustomProps);
    CString strView;
    // Taken before the button's own fields, so that nothing inside the view is read as the
    // button's. The base Read called at the end then finds no view block and leaves these members
    // alone.
    if (tm.TakeElement(T(T_VIEW), strView))
        ReadView(strView);
    tm.GetUIntElement(T(T_ID_CMD), m_nCommandID);
    GetBoundedText(tm, T(T_TEXT_DESCRIPTION), m_strTextDescription);
    CString strImage;
    // The image's own result is not looked at, so an image that cannot be read does not cost the
    // button.
    if (tm.TakeElement(T(T_IMAGE), strImage))
        m_Image.Read(std::move(strImage));
    return XWinUIBaseElement::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XWinUICaptionButton::Write(CString& strText)
{
    XWinUIBaseElement::Write(strText);
    TM::AppendUIntElement(strText, T(T_ID_CMD), m_nCommandID, 0);
    TM::AppendTextElement(strText, T(T_TEXT_DESCRIPTION), m_strTextDescription, CString());
    CString strImage;
    m_Image.Write(strImage);
    TM::PutBlockElement(strText, T(T_IMAGE), strImage);
}

BOOL CQVTPVisualInfo::XWinUIGroupCaption::Read(CString strText)
{
    TM tm(std::move(strText));
    tm.TakeElement(T(T_CUSTOM_PROPS), m_strCustomProps);
    tm.GetIntElement(T(T_GROUP), m_nGroup);
    tm.GetBoolElement(T(T_CLICKABLE), m_bIsClickable);
    tm.GetBrushElement(T(T_FILL_BRUSH), m_brFill);
    tm.GetBrushElement(T(T_FILL_OUTLINE), m_brOutline);
    return XWinUIBaseElement::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XWinUIGroupCaption::Write(CString& strText)
{
    XWinUIBaseElement::Write(strText);
    // A caption's default group is -1 while a tile's is 0. A caption for group 0 therefore writes
    // the element, whereas a tile in group 0 leaves it out.
    TM::AppendIntElement(strText, T(T_GROUP), m_nGroup, -1);
    TM::AppendBoolElement(strText, T(T_CLICKABLE), m_bIsClickable, FALSE);
    TM::PutBrushElement(strText, T(T_FILL_BRUSH), m_brFill);
    TM::PutBrushElement(strText, T(T_FILL_OUTLINE), m_brOutline);
}

// The -1 in the three badge fields is the value Write leaves out, so a badge number of 0 is a real
// value that gets written and read back.
CQVTPVisualInfo::XWinUITile::XWinUITile()
    : m_nBadgeGlyph(-1), m_nBadgeNumber(-1), m_nCustomBadge(-1), m_nGroup(0), m_nImportance(0), m_nType(0),
      m_dblBorderWidth(2.0), m_bStretchImage(FALSE)
{
}

BOOL CQVTPVisualInfo::XWinUITile::Read(CString strText)
{
    TM tm(std::move(strText));
    // Taken out ahead of T_TEXT, T_GROUP and the rest, so equal tags among the custom properties
    // are not read as the tile's fields.
    tm.TakeElement(T(T_CUSTOM_PROPS), m_strCustomProps);
    GetBoundedText(tm, T(T_TEXT_HEADER), m_strHeader);
    GetBoundedText(tm, T(T_TEXT), m_strText);
    m_nBadgeGlyph = ClampedInt(tm, T(T_BADGE_GLYPH), -1, -1, 9);
    tm.GetIntElement(T(T_BADGE_NUMBER), m_nBadgeNumber);
    tm.GetIntElement(T(T_BADGE_CUSTOM_NUMBER), m_nCustomBadge);
    tm.GetIntElement(T(T_GROUP), m_nGroup);
    tm.GetIntElement(T(T_IMPORTANCE), m_nImportance);
    m_nType = ClampedInt(tm, T(T_TYLE_TYPE), 0, 0, 2);
    tm.GetDoubleElement(T(T_BORDER_WIDTH), m_dblBorderWidth);
    CString strImage;
    if (tm.TakeElement(T(T_IMAGE), strImage))
        m_Image.Read(std::move(strImage));
    tm.GetBoolElement(T(T_IMAGE_STRETCH), m_bStretchImage);
    tm.GetBrushElement(T(T_FILL_BRUSH), m_brFill);
    tm.GetGraphicsColorElement(T(T_FILL_OUTLINE), m_clrBorder);
    return XWinUIBaseElement::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XWinUITile::Write(CString& strText)
{
    XWinUIBaseElement::Write(strText);
    TM::AppendTextElement(strText, T(T_TEXT_HEADER), m_strHeader, CString());
    TM::AppendTextElement(strText, T(T_TEXT), m_strText, CString());
    TM::AppendIntElement(strText, T(T_BADGE_GLYPH), m_nBadgeGlyph, -1);
    TM::AppendIntElement(strText, T(T_BADGE_NUMBER), m_nBadgeNumber, -1);
    TM::AppendIntElement(strText, T(T_BADGE_CUSTOM_NUMBER), m_nCustomBadge, -1);
    TM::AppendIntElement(strText, T(T_GROUP), m_nGroup, 0);
    TM::AppendIntElement(strText, T(T_IMPORTANCE), m_nImportance, 0);
    TM::AppendIntElement(strText, T(T_TYLE_TYPE), m_nType, 0);
    TM::AppendDoubleElement(strText, T(T_BORDER_WIDTH), m_dblBorderWidth, 2.0);
    CString strImage;
    m_Image.Write(strImage);
    TM::PutBlockElement(strText, T(T_IMAGE), strImage);
    TM::AppendBoolElement(strText, T(T_IMAGE_STRETCH), m_bStretchImage, FALSE);
    TM::PutBrushElement(strText, T(T_FILL_BRUSH), m_brFill);
    TM::AppendColorElement(strText, T(T_FILL_OUTLINE), m_clrBorder, CQVTPColor());
}

// ---- tile board -----------------------------------------------------------------------------

CQVTPSize CQVTPVisualInfo::XElementWinUITiles::GetDefaultSquareSize()
{
    // lfHeight is negative when it gives a character height, hence the absolute value. A height of
    // -12 gives a square of 12 * 12 + 10 = 154 by 12 * 10 + 10 = 130; with no regular font yet, it
    // is 10 by 10.
    const double h = std::fabs((double)RegularLogFont().lfHeight);
    return CQVTPSize(h * 12.0 + 10.0, h * 10.0 + 10.0);
}

// The two navigation button members take no part in Read or Write, so a loaded board keeps the
// values set here until other code changes them.
CQVTPVisualInfo::XElementWinUITiles::XElementWinUITiles()
    : XElement(s_Tags[T_WinUITiles]), m_bIsHorizontalLayout(TRUE), m_bRoundedShapes(FALSE), m_dblMarginHorz(10.0),
      m_dblMarginVert(10.0), m_sizeSquare(-1.0, -1.0), m_dblCaptionHeight(0.0), m_brFill(kSteelBlue, 1.0),
      m_clrCaption(kWhite), m_bTilesDnD(FALSE), m_bNavigationButton(FALSE), m_pNavigationButtonRTC(NULL)
{
    // Replaces the -1 placeholders with a size that follows the regular font at the time of
    // construction.
    m_sizeSquare = GetDefaultSquareSize();
}

// The board owns the records in all three lists, and each record sits in just one of them.
CQVTPVisualInfo::XElementWinUITiles::~XElementWinUITiles()
{
    for (INT_PTR i = 0; i < m_arGroupCaptions.GetSize(); i++)
        delete m_arGroupCaptions[i];
    for (INT_PTR i = 0; i < m_arCaptionButtons.GetSize(); i++)
        delete m_arCaptionButtons[i];
    for (INT_PTR i = 0; i < m_arTiles.GetSize(); i++)
        delete m_arTiles[i];
}

BOOL CQVTPVisualInfo::XElementWinUITiles::Read(CString strText)
{
    TM tm(std::move(strText));
    // The three lists must go before the board's fields: tiles and group captions have a
    // T_FILL_BRUSH too, and one of theirs could otherwise become the board's background.
    ReadList<XWinUICaptionButton>(tm, m_arCaptionButtons, T(T_CAPTION_BUTTONS), T(T_CAPTION_BUTTON));
    ReadList<XWinUIGroupCaption>(tm, m_arGroupCaptions, T(T_GROUP_CAPTIONS), T(T_GROUP_CAPTION));
    ReadList<XWinUITile>(tm, m_arTiles, T(T_TILES), T(T_TILE));
    tm.GetBoolElement(T(T_HORIZONTAL_LAYOUT), m_bIsHorizontalLayout);
    tm.GetBoolElement(T(T_ROUNDED_SHAPES), m_bRoundedShapes);
    tm.GetDoubleElement(T(T_MARGIN_HORZ), m_dblMarginHorz);
    tm.GetDoubleElement(T(T_MARGIN_VERT), m_dblMarginVert);
    // Width and height are separate elements, so a description may give just one and keep the
    // font-based default for the other.
    tm.GetDoubleElement(T(T_SQUARE_WIDTH), m_sizeSquare.cx);
    tm.GetDoubleElement(T(T_SQUARE_HEIGHT), m_sizeSquare.cy);
    GetBoundedText(tm, T(T_CAPTION), m_strCaption);
    tm.GetDoubleElement(T(T_CAPTION_HEIGHT), m_dblCaptionHeight);
    tm.GetBrushElement(T(T_FILL_BRUSH), m_brFill);
    tm.GetGraphicsColorElement(T(T_CAPTION_BRUSH), m_clrCaption);
    tm.GetBoolElement(T(T_TILES_DND), m_bTilesDnD);
    CString strImage;
    if (tm.TakeElement(T(T_BADGE_CUSTOM_IMAGE), strImage))
        m_imageCustomBadge.Read(std::move(strImage));
    return XElement::Read(tm.TakeRest());
}

void CQVTPVisualInfo::XElementWinUITiles::Write(CString& strText)
{
    XElement::Write(strText);
    // Worked out afresh from the current regular font. A square still at its default is left out,
    // so a board loaded later under another font gets squares that fit that font.
    const CQVTPSize sizeDefault = GetDefaultSquareSize();
    TM::AppendBoolElement(strText, T(T_HORIZONTAL_LAYOUT), m_bIsHorizontalLayout, TRUE);
    TM::AppendBoolElement(strText, T(T_ROUNDED_SHAPES), m_bRoundedShapes, FALSE);
    TM::AppendDoubleElement(strText, T(T_MARGIN_HORZ), m_dblMarginHorz, 10.0);
    TM::AppendDoubleElement(strText, T(T_MARGIN_VERT), m_dblMarginVert, 10.0);
    TM::AppendDoubleElement(strText, T(T_SQUARE_WIDTH), m_sizeSquare.cx, sizeDefault.cx);
    TM::AppendDoubleElement(strText, T(T_SQUARE_HEIGHT), m_sizeSquare.cy, sizeDefault.cy);
    TM::AppendTextElement(strText, T(T_CAPTION), m_strCaption, CString());
    TM::AppendDoubleElement(strText, T(T_CAPTION_HEIGHT), m_dblCaptionHeight, 0.0);
    // Written even when empty. The board starts out steel blue, so a missing element would bring
    // that colour back in place of an emptied fill.
    TM::PutBrushElement(strText, T(T_FILL_BRUSH), m_brFill, TRUE);
    TM::AppendColorElement(strText, T(T_CAPTION_BRUSH), m_clrCaption, kWhite);
    TM::AppendBoolElement(strText, T(T_TILES_DND), m_bTilesDnD, FALSE);
    CString strImage;
    m_imageCustomBadge.Write(strImage);
    TM::PutBlockElement(strText, T(T_BADGE_CUSTOM_IMAGE), strImage);
    WriteList(strText, m_arCaptionButtons, T(T_CAPTION_BUTTONS), T(T_CAPTION_BUTTON));
    WriteList(strText, m_arGroupCaptions, T(T_GROUP_CAPTIONS), T(T_GROUP_CAPTION));
    WriteList(strText, m_arTiles, T(T_TILES), T(T_TILE));
}
