// The visual container description: tag table, root and container records, the element,
// data and image records, the creators by type name, and the writer.
#include "QVTPVisualInfo.h"
#include "QVTPTagManager.h"
#include "QVTPVisualInfoSupport.h"

namespace
{
// Turns a visual container between its tagged text form and a tree of objects, in both directions.
// Reading peels the text from the outside in: root, header, container, then each element, whose
// type name picks the class to create before that object reads its own part. Writing walks the
// same tree and appends every level to one string. Both directions, and the creators, take their
// tag and type names from one table indexed by enum value. Damage found deep in a container read
// is passed up through a per-thread flag, which makes the container refuse the whole description.
typedef CQVTPTagManager TM;
typedef CQVTPVisualInfo VI;

} // namespace

// The T_ enum values index this table, so its order must match the enum exactly: an entry added in
// one place only shifts every later tag. Lookup is by position and not by text, which is why
// "STYLE" can stand here twice under two enum values. The mixed-case entries are type names
// compared by the creators, while the upper-case ones are tags in the text. The strings are the
// stored format, so changing one stops earlier descriptions from matching it.
LPCTSTR const CQVTPVisualInfo::s_Tags[CQVTPVisualInfo::T_Count] = {
    _T("PointerCircular"), _T("PointerKnob"), _T("PointerLinear"), _T("DataDiagramText"), _T("TreeMapNode"), _T("TreeMapGroup"),
    _T("CircularGauge"), _T("Knob"), _T("AnalogClock"), _T("LinearGauge"), _T("NumericIndicator"), _T("ColorIndicator"),
    _T("TextIndicator"), _T("Image"), _T("Switch"), _T("Frame"), _T("TagCloud"), _T("TreeMap"),
    _T("WinUITiles"), _T("DiagramConnector"), _T("DiagramConnectorShelf"), _T("DiagramConnectorElbow"), _T("DiagramShape"), _T("DiagramTable"),
    _T("DiagramImage"), _T("DiagramCustom"), _T("Container"), _T("QVTP_CONTAINER"), _T("RESOURCE_ID"), _T("RESOURCE_TYPE"),
    _T("PATH"), _T("ICON_SIZE"), _T("ALPHA_ICON"), _T("IGNORE_ALPHA_BITMAP"), _T("LIGHT_RATIO"), _T("MAPTO3D"),
    _T("COLOR_THEME"), _T("SIZE_DEST"), _T("IMAGE"), _T("ALIGN_HORZ"), _T("ALIGN_VERT"), _T("ASPECT_RATIO"),
    _T("TOOLTIP"), _T("DESCRIPTION"), _T("RECT"), _T("FRAME_SIZE"), _T("LABEL_FORMAT"), _T("VISIBLE"),
    _T("AUTO_DESTROY"), _T("INTERACTIVE"), _T("SCALES"), _T("SCALE"), _T("SCALE_ID"), _T("POINTERS"),
    _T("POINTER"), _T("RANGES"), _T("RANGE"), _T("START"), _T("FINISH"), _T("START_ANGLE"),
    _T("FINISH_ANGLE"), _T("START_VALUE"), _T("FINISH_VALUE"), _T("START_WIDTH"), _T("FINISH_WIDTH"), _T("START_ARROW"),
    _T("FINISH_ARROW"), _T("STEP"), _T("DATA_NAME"), _T("DATA_VALUE"), _T("TEXT_VALUE"), _T("LENGTH"),
    _T("SIZE"), _T("WIDTH"), _T("EXTRALEN"), _T("STYLE"), _T("POSITION"), _T("POS"),
    _T("OFFSET"), _T("OFFSET_CENTER"), _T("CONTAINER"), _T("ELEMENT"), _T("ELEMENTS"), _T("COLORS"),
    _T("FRAME_OUTLINE"), _T("FRAME_BRUSH"), _T("FRAME_BRUSH_INV"), _T("SCALE_OUTLINE"), _T("SCALE_BRUSH"), _T("FILL_OUTLINE"),
    _T("FILL_BRUSH"), _T("POINTER_OUTLINE"), _T("POINTER_BRUSH"), _T("CAP_OUTLINE"), _T("CAP_BRUSH"), _T("TEXT_BRUSH"),
    _T("TEXT_HIGHLIGHTED_BRUSH"), _T("TICKMARK_OUTLINE"), _T("TICKMARK_BRUSH"), _T("TICKMARK_MINOR_BRUSH"), _T("TICKMARK_MAJOR_BRUSH"), _T("TICKMARK_MINOR_OUTLINE_BRUSH"),
    _T("TICKMARK_MAJOR_OUTLINE_BRUSH"), _T("SEPARATOR_BRUSH"), _T("DIGIT_BRUSH"), _T("DECIMAL_BRUSH"), _T("SIGN_BRUSH"), _T("DOT_BRUSH"),
    _T("SHADOW_BRUSH"), _T("CAPTION_BRUSH"), _T("BACK_OUTLINE"), _T("BACK_BRUSH"), _T("THUMB_BRUSH"), _T("THUMB_OUTLINE"),
    _T("FILL_OFF_BRUSH"), _T("FILL_ON_BRUSH"), _T("LABEL_OFF_BRUSH"), _T("LABEL_ON_BRUSH"), _T("FOCUS_BRUSH"), _T("MAJOR_TICKMARK_STEP"),
    _T("MINOR_TICKMARK_SIZE"), _T("MAJOR_TICKMARK_SIZE"), _T("MINOR_TICKMARK_STYLE"), _T("MAJOR_TICKMARK_STYLE"), _T("MINOR_TICKMARK_POSITION"), _T("CAP_SIZE"),
    _T("SHAPE_AREA"), _T("OFFSET_FRAME"), _T("CLOSED"), _T("ROTATE_LABELS"), _T("DRAW_LAST_TICKMARK"), _T("ANIMATION_THROUGH_START"),
    _T("VERTICAL"), _T("DATE_INDEX"), _T("STYLE"), _T("CELLS"), _T("DECIMALS"), _T("SEPARATOR_WIDTH"),
    _T("SIGN"), _T("DECIMAL_POINT"), _T("LEADING_ZEROS"), _T("DYNAMIC_OBJECTS_ON_TOP"), _T("DRAW_FLAGS"), _T("DRAW_LABEL"),
    _T("TEXTFORMAT"), _T("STRETCHED"), _T("OPACITY"), _T("LABEL"), _T("LABEL_OFF"), _T("LABEL_ON"),
    _T("SORT_ORDER"), _T("SORT_DESCENDING"), _T("MAX_WEIGHT"), _T("MARGIN_HORZ"), _T("MARGIN_VERT"), _T("FONT_SIZE_STEP"),
    _T("LAYOUT_TYPE"), _T("NODES"), _T("NODE"), _T("ROOT"), _T("SHAPE_TYPE"), _T("ARROW_TYPE"),
    _T("CURVE_TYPE"), _T("CONNECTOR"), _T("OBJECT_ID"), _T("ITEM_ID"), _T("CONNECTION_ID"), _T("POINT"),
    _T("ANCHORS"), _T("ANCHOR"), _T("DATA_OBJECTS"), _T("DATA_OBJECT"), _T("DATA_CAPTION"), _T("CAPTION"),
    _T("CAPTION_HEIGHT"), _T("CUSTOM_NAME"), _T("CUSTOM_PROPS"), _T("OFFSET_SHELF"), _T("ORIENTATION"), _T("RESIZE_HANDLE"),
    _T("TILES"), _T("TILE"), _T("TEXT_NAME"), _T("TEXT_HEADER"), _T("TEXT_DESCRIPTION"), _T("TEXT"),
    _T("BADGE_NUMBER"), _T("BADGE_GLYPH"), _T("BADGE_CUSTOM_NUMBER"), _T("GROUP"), _T("IMPORTANCE"), _T("HORIZONTAL_LAYOUT"),
    _T("ROUNDED_SHAPES"), _T("SQUARE_WIDTH"), _T("SQUARE_HEIGHT"), _T("BORDER_WIDTH"), _T("THICKNESS"), _T("STROKESTYLE"),
    _T("RADIUS"), _T("GROUP_CAPTIONS"), _T("GROUP_CAPTION"), _T("CAPTION_BUTTONS"), _T("CAPTION_BUTTON"), _T("RTC_NAME"),
    _T("VIEW"), _T("CLICKABLE"), _T("IMAGE_STRETCH"), _T("TYLE_TYPE"), _T("BADGE_CUSTOM_IMAGE"), _T("TILES_DND"),
    _T("ID_VIEW"), _T("ID_CMD"), _T("TEXT_VIEW"), _T("Connector"), _T("Shape"), _T("Table"),
};

// ---- element --------------------------------------------------------------------------------

CQVTPVisualInfo::XElement::XElement(const CString& strElementName)
    : XBase(strElementName), m_Rect(0, 0, 0, 0), m_bIsVisible(TRUE), m_bAutoDestroy(TRUE)
{
}

// The text comes by value and is moved into the tag manager, so a caller that moves its string in
// pays for no copy. strText must not be used after that move.
BOOL CQVTPVisualInfo::XElement::Read(CString strText)
{
    TM tm(std::move(strText));
    CString strID;
    // The ID block has content of its own, so it is taken out and handed to m_ID before the plain
    // values are looked up.
    if (tm.TakeElement(s_szTag_ID, strID))
        m_ID.Read(std::move(strID));
    tm.GetRectElement(T(T_RECT), m_Rect);
    tm.GetBoolElement(T(T_VISIBLE), m_bIsVisible);
    tm.GetBoolElement(T(T_AUTO_DESTROY), m_bAutoDestroy);
    return TRUE;
}

// The default passed with each value here equals the one the constructor sets: an empty rectangle,
// visible, auto-destroy on. Change the two together, or a value left out as default would come
// back as something else.
void CQVTPVisualInfo::XElement::Write(CString& strText)
{
    XBase::Write(strText);
    CString strID;
    m_ID.Write(strID);
    TM::PutBlockElement(strText, s_szTag_ID, strID);
    TM::AppendRectElement(strText, T(T_RECT), m_Rect, CRect(0, 0, 0, 0));
    TM::AppendBoolElement(strText, T(T_VISIBLE), m_bIsVisible, TRUE);
    TM::AppendBoolElement(strText, T(T_AUTO_DESTROY), m_bAutoDestroy, TRUE);
}

// ---- container ------------------------------------------------------------------------------

CQVTPVisualInfo::XContainer::XContainer()
    : XBase(s_Tags[T_Container]), m_bDrawDynamicObjectsOnTop(TRUE), m_Rect(0, 0, 0, 0)
{
}

// The container owns its elements through raw pointers. Anything that takes an element out of the
// array without deleting it takes over that ownership.
CQVTPVisualInfo::XContainer::~XContainer()
{
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++)
        delete m_arElements[i];
    m_arElements.RemoveAll();
}

namespace
{
// Per thread, so descriptions read at the same time on different threads do not refuse each other.
thread_local bool t_bDescriptionDamaged = false;
} // namespace

// Lets code far below XContainer::Read report a loss without passing a result up through every
// creator and reader. It has external linkage, unlike the flag itself. The mark counts only while
// a container read is running on the same thread, since that read clears the flag at its start.
void MarkDescriptionDamaged()
{
    t_bDescriptionDamaged = true;
}

// Returns FALSE when anything marked the description as damaged during the read. The elements read
// up to then stay in m_arElements and are freed with the container, so after FALSE the content is
// partial. The array is not emptied first: reading into a container that already has elements adds
// to them.
BOOL CQVTPVisualInfo::XContainer::Read(CString strText)
{
    // Drops a mark left by an element read outside any container. The flag has no nesting, so a
    // container read started inside this one would wipe the marks made so far;
    // CreateElementFromName creates no container.
    t_bDescriptionDamaged = false;
    // The element list goes first, so no tag inside an element is taken for the container's;
    // the rest of the text is let go before the elements are read, so that it is not held
    // once more all the way down.
    CString strElements;
    {
        TM tm(std::move(strText));
        TakeWholeElement(tm, T(T_ELEMENTS), strElements);
        tm.GetBoolElement(T(T_DYNAMIC_OBJECTS_ON_TOP), m_bDrawDynamicObjectsOnTop);
        tm.GetRectElement(T(T_RECT), m_Rect);
        tm.GetBrushElement(T(T_FILL_BRUSH), m_brFill);
        tm.GetBrushElement(T(T_FILL_OUTLINE), m_brOutline);
    }
    if (!strElements.IsEmpty())
    {
        TM tmElements(std::move(strElements));
        CString strElement;
        int nImages = 0;
        while (TakeWholeElement(tmElements, T(T_ELEMENT), strElement))
        {
            // Tested before the next element is created, so exactly MaxContainerElements are
            // accepted and only one more block marks the damage. The list is then cut short, and
            // the mark keeps the shortened list from being reported as complete.
            if (m_arElements.GetSize() >= MaxContainerElements)
            {
                MarkDescriptionDamaged();
                break;
            }
            XElement* pElement = CreateElementFromBuffer(std::move(strElement));
            // A type name no creator knows gives NULL. Such an element is passed over, counts
            // towards neither limit and does not by itself mark the description as damaged.
            if (pElement == NULL)
                continue;
            // Added before the image count is tested, so the container already owns the element if
            // the loop ends below.
            m_arElements.Add(pElement);
            // The increment stands behind the type test and so runs for the two image classes
            // only. With a limit of 3, the third image gives 3 > 3, which is false, and the fourth
            // gives 4 > 3 and stops the read.
            if ((dynamic_cast<XElementImage*>(pElement) != NULL || dynamic_cast<XElementDiagramImage*>(pElement) != NULL) &&
                ++nImages > MaxContainerImages)
            {
                MarkDescriptionDamaged();
                break;
            }
        }
    }
    // A part of the description left out would pass for what was described: refused whole.
    const BOOL bWhole = !t_bDescriptionDamaged;
    // Cleared again once its value is saved, so the mark does not outlive this read.
    t_bDescriptionDamaged = false;
    return bWhole;
}

// Elements go out in array order, which is the order they were read in, so a round trip keeps
// their sequence.
void CQVTPVisualInfo::XContainer::Write(CString& strText)
{
    XBase::Write(strText);
    TM::AppendBoolElement(strText, T(T_DYNAMIC_OBJECTS_ON_TOP), m_bDrawDynamicObjectsOnTop, TRUE);
    TM::AppendRectElement(strText, T(T_RECT), m_Rect, CRect(0, 0, 0, 0));
    TM::PutBrushElement(strText, T(T_FILL_BRUSH), m_brFill, TRUE);
    TM::PutBrushElement(strText, T(T_FILL_OUTLINE), m_brOutline, TRUE);

    // Every level is written into the one text: a container of thousands of elements wrote
    // each element, and then the whole list, into a string of its own.
    TM::CBlock elements(strText, T(T_ELEMENTS));
    for (INT_PTR i = 0; i < m_arElements.GetSize(); i++)
    {
        // A NULL entry is skipped before its block is opened, so it leaves no empty element in the
        // text.
        if (m_arElements[i] == NULL)
            continue;
        TM::CBlock element(strText, T(T_ELEMENT));
        m_arElements[i]->Write(strText);
        // The element's block is closed before the next one opens, and the list's only after the
        // loop; closing them in another order would break the nesting.
        element.Close();
    }
    elements.Close();
}

// ---- data, image ----------------------------------------------------------------------------

BOOL CQVTPVisualInfo::XData::Read(CString strText)
{
    TM tm(std::move(strText));
    tm.GetDoubleElement(T(T_DATA_VALUE), m_dblValue);
    return TRUE;
}

// The name has to be in the text: CreateDataFromBuffer returns NULL when it finds none, and the
// data would be lost on reading.
void CQVTPVisualInfo::XData::Write(CString& strText)
{
    TM::AppendElement(strText, T(T_DATA_NAME), m_strName, NULL);
    TM::AppendDoubleElement(strText, T(T_DATA_VALUE), m_dblValue, 0.0);
}

CQVTPVisualInfo::XImage::XImage()
    : m_sizeIcon(0, 0), m_bAlphaIcon(FALSE), m_bIgnoreAlphaBitmap(FALSE), m_bMapTo3D(FALSE), m_dblLightRatio(1.0)
{
}

BOOL CQVTPVisualInfo::XImage::Read(CString strText)
{
    TM tm(std::move(strText));
    CString strID;
    if (tm.TakeElement(T(T_RESOURCE_ID), strID))
        m_ID.Read(std::move(strID));
    tm.GetStringElement(T(T_RESOURCE_TYPE), m_strType);
    GetBoundedText(tm, T(T_PATH), m_strPath);
    tm.GetSizeElement(T(T_ICON_SIZE), m_sizeIcon);
    tm.GetBoolElement(T(T_ALPHA_ICON), m_bAlphaIcon);
    tm.GetBoolElement(T(T_IGNORE_ALPHA_BITMAP), m_bIgnoreAlphaBitmap);
    tm.GetBoolElement(T(T_MAPTO3D), m_bMapTo3D);
    tm.GetDoubleElement(T(T_LIGHT_RATIO), m_dblLightRatio);
    tm.GetGraphicsColorElement(T(T_COLOR_THEME), m_clrTheme);
    tm.GetSizeFElement(T(T_SIZE_DEST), m_sizeDest);
    return TRUE;
}

// The defaults repeat those of the constructor. The light ratio's is 1.0 and not zero, so a ratio
// of 0.0 differs from the default and is a value in its own right.
void CQVTPVisualInfo::XImage::Write(CString& strText)
{
    CString strID;
    m_ID.Write(strID);
    TM::PutBlockElement(strText, T(T_RESOURCE_ID), strID);
    TM::AppendElement(strText, T(T_RESOURCE_TYPE), m_strType, NULL);
    TM::AppendTextElement(strText, T(T_PATH), m_strPath, CString());
    TM::AppendSizeElement(strText, T(T_ICON_SIZE), m_sizeIcon, CSize(0, 0));
    TM::AppendBoolElement(strText, T(T_ALPHA_ICON), m_bAlphaIcon, FALSE);
    TM::AppendBoolElement(strText, T(T_IGNORE_ALPHA_BITMAP), m_bIgnoreAlphaBitmap, FALSE);
    TM::AppendBoolElement(strText, T(T_MAPTO3D), m_bMapTo3D, FALSE);
    TM::AppendDoubleElement(strText, T(T_LIGHT_RATIO), m_dblLightRatio, 1.0);
    TM::AppendColorElement(strText, T(T_COLOR_THEME), m_clrTheme, CQVTPColor());
    TM::AppendSizeFElement(strText, T(T_SIZE_DEST), m_sizeDest, CQVTPSize());
}

// ---- root -----------------------------------------------------------------------------------

CQVTPVisualInfo::CQVTPVisualInfo() : CQVTPBaseInfo(1, 0) {}

namespace
{
// Whether a stretch of the text between two markers is longer than any value written: a text
// of MaxTextLength characters, each written as its longest entity. A megabyte of colour or
// label was copied and searched by every reader down to it (seconds, tens of megabytes) before
// the one that bounds it saw it.
bool HoldsOverlongValue(const CString& strText)
{
    // The longest entity counted on has seven characters, so a text of 10 characters may take up
    // to 70 when written. If a longer entity is ever written, this factor must grow with it, or
    // valid texts will be refused.
    const int nLongest = MaxTextLength * 7; // "&tilde;"
    int nRun = 0;
    // One pass with no copying, bounded by the string's length and not by a terminator. Both
    // markers reset the run, so tag names are measured as well: in "<PATH>ab</PATH>" the runs are
    // 4, 2 and 5.
    for (LPCTSTR p = strText.GetString(), pEnd = p + strText.GetLength(); p < pEnd; p++)
    {
        if (*p == _T('<') || *p == _T('>'))
            nRun = 0;
        else if (++nRun > nLongest)
            return true;
    }
    return false;
}
} // namespace

// The root and the header are required and the container is optional: a text without a container
// block gives TRUE and leaves m_Container as it was. With one, the result is that of the
// container's read.
BOOL CQVTPVisualInfo::Read(CString strText)
{
    // Has to come before the first tag manager, since its purpose is to spare the readers the cost
    // of such a text.
    if (HoldsOverlongValue(strText))
        return FALSE;
    TM tm(std::move(strText));
    CString strRoot;
    if (!tm.TakeElement(T(T_QVTP_CONTAINER), strRoot))
        return FALSE;
    TM tmRoot(std::move(strRoot));
    CString strHeader;
    if (!tmRoot.TakeElement(s_szTag_Header, strHeader))
        return FALSE;
    {
        TM tmHeader(std::move(strHeader));
        // Read through a local, so m_dwVersion changes only when a version was found. The number
        // is stored and not compared with anything here.
        UINT nVersion = m_dwVersion;
        if (tmHeader.GetUIntElement(s_szTag_Version, nVersion))
            m_dwVersion = nVersion;
    }
    CString strContainer;
    if (tmRoot.TakeElement(T(T_CONTAINER), strContainer))
        return m_Container.Read(std::move(strContainer));
    return TRUE;
}

// The header block is opened whatever the version is, because Read refuses a text without a
// header.
void CQVTPVisualInfo::Write(CString& strText)
{
    TM::CBlock root(strText, T(T_QVTP_CONTAINER));
    TM::CBlock header(strText, s_szTag_Header);
    TM::AppendUIntElement(strText, s_szTag_Version, m_dwVersion, 0);
    header.Close();
    TM::CBlock container(strText, T(T_CONTAINER));
    m_Container.Write(strText);
    container.Close();
    root.Close();
}

// ---- creators -------------------------------------------------------------------------------

CQVTPVisualInfo::XElement* CQVTPVisualInfo::CreateElementFromName(const CString& strName)
{
    if (strName == s_Tags[T_TagCloud])
        return new XElementTagCloud;
    if (strName == s_Tags[T_TreeMap])
        return new XElementTreeMap;
    if (strName == s_Tags[T_WinUITiles])
        return new XElementWinUITiles;
    XElement* pElement = CreateGaugeElementFromName(strName);
    if (pElement == NULL)
        pElement = CreateDiagramElementFromName(strName);
    return pElement;
}

CQVTPVisualInfo::XElement* CQVTPVisualInfo::CreateGaugeElementFromName(const CString& strName)
{
    if (strName == s_Tags[T_CircularGauge])
        return new XElementCircular;
    if (strName == s_Tags[T_Knob])
        return new XElementKnob;
    if (strName == s_Tags[T_AnalogClock])
        return new XElementAnalogClock;
    if (strName == s_Tags[T_LinearGauge])
        return new XElementLinear;
    if (strName == s_Tags[T_NumericIndicator])
        return new XElementNumeric;
    if (strName == s_Tags[T_ColorIndicator])
        return new XElementColor;
    if (strName == s_Tags[T_TextIndicator])
        return new XElementText;
    if (strName == s_Tags[T_Image])
        return new XElementImage;
    if (strName == s_Tags[T_Switch])
        return new XElementSwitch;
    if (strName == s_Tags[T_Frame])
        return new XElementFrame;
    return NULL;
}

// Three types answer to two names each: "Shape" and "DiagramShape" both give XElementDiagramShape,
// and the connector and the table work the same way. The short names have to stay for texts that
// use them.
CQVTPVisualInfo::XElement* CQVTPVisualInfo::CreateDiagramElementFromName(const CString& strName)
{
    if (strName == s_Tags[T_DiagramConnector] || strName == s_Tags[T_Connector])
        return new XElementDiagramConnector;
    if (strName == s_Tags[T_DiagramConnectorShelf])
        return new XElementDiagramConnectorShelf;
    if (strName == s_Tags[T_DiagramConnectorElbow])
        return new XElementDiagramConnectorElbow;
    if (strName == s_Tags[T_DiagramShape] || strName == s_Tags[T_Shape])
        return new XElementDiagramShape;
    if (strName == s_Tags[T_DiagramTable] || strName == s_Tags[T_Table])
        return new XElementDiagramTable;
    if (strName == s_Tags[T_DiagramImage])
        return new XElementDiagramImage;
    if (strName == s_Tags[T_DiagramCustom])
        return new XElementDiagramCustom;
    return NULL;
}

// The caller owns the result. These names are looked up in the DATA_NAME tag and are separate from
// the element names, so an element name gives NULL here.
CQVTPVisualInfo::XData* CQVTPVisualInfo::CreateDataFromName(const CString& strName)
{
    if (strName == s_Tags[T_PointerCircular])
        return new XCircularPointer;
    if (strName == s_Tags[T_PointerKnob])
        return new XKnobPointer;
    if (strName == s_Tags[T_PointerLinear])
        return new XLinearPointer;
    if (strName == s_Tags[T_DataDiagramText])
        return new XDiagramTextData;
    return NULL;
}

CQVTPVisualInfo::XTreeMapData* CQVTPVisualInfo::CreateTreeMapNodeFromName(const CString& strName)
{
    if (strName == s_Tags[T_TreeMapNode])
        return new XTreeMapNode;
    if (strName == s_Tags[T_TreeMapGroup])
        return new XTreeMapGroup;
    return NULL;
}

namespace
{
// CreateFromBuffer takes a function that returns XBase*, and a pointer to one returning XElement*
// does not convert to that type, hence this wrapper.
CQVTPBaseInfo::XBase* CreateElementProc(const CString& strName)
{
    return CQVTPVisualInfo::CreateElementFromName(strName);
}
} // namespace

CQVTPVisualInfo::XElement* CQVTPVisualInfo::CreateElementFromBuffer(CString strText)
{
    // The downcast holds because CreateElementProc makes nothing but XElement objects; a creator
    // for another kind of XBase must not be passed here. NULL stays NULL through the cast.
    return static_cast<XElement*>(XBase::CreateFromBuffer(std::move(strText), CreateElementProc));
}

CQVTPVisualInfo::XData* CQVTPVisualInfo::CreateDataFromBuffer(CString strText)
{
    CString strName;
    // Peeked at and not taken, because the whole text is still needed for the Read below.
    TM::PeekElement(strText, T(T_DATA_NAME), strName);
    if (strName.IsEmpty())
        return NULL;
    XData* pData = CreateDataFromName(strName);
    if (pData != NULL)
        pData->Read(std::move(strText));
    return pData;
}

CQVTPVisualInfo::XTreeMapData* CQVTPVisualInfo::CreateTreeMapNodeFromBuffer(CString strText)
{
    CString strName;
    // Tree map nodes carry their type under the common name tag, not under DATA_NAME as the data
    // records do. Otherwise the steps are those of CreateDataFromBuffer, and the caller owns the
    // node.
    TM::PeekElement(strText, s_szTag_Name, strName);
    if (strName.IsEmpty())
        return NULL;
    XTreeMapData* pNode = CreateTreeMapNodeFromName(strName);
    if (pNode != NULL)
        pNode->Read(std::move(strText));
    return pNode;
}

// ---- writer ---------------------------------------------------------------------------------

BOOL CQVTPVisualInfoWriter::Write(const CString& strFile)
{
    if (strFile.IsEmpty())
        return FALSE;
    CStringArray files;
    files.Add(strFile);
    if (!CheckFiles(files))
        return FALSE;
    return Save(strFile);
}
