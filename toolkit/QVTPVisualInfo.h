// The object model of a visual container's XML description: a root record with a version
// and one container record holding element records, each of a class picked by its type
// name; the element, data and image records every family builds on; the creators by type
// name; the loader (resource type "QVTP_VISUAL_XML") and the writer.
#ifndef VORNA_TOOLKIT_QVTPVISUALINFO_H
#define VORNA_TOOLKIT_QVTPVISUALINFO_H

#include "QVTPBaseInfo.h"
#include "QVTPTagManager.h"
#include "QVTPGraphicsResources.h"
#include "QVTPGraphicsTypes.h"
#include "QVTPCircularGauge.h"
#include "QVTPLinearGauge.h"
#include "QVTPNumericIndicator.h"
#include "QVTPStaticGauge.h"
#include "QVTPSwitch.h"

// The description as a tree of records: the root embeds one container record, which owns element
// records of mixed classes, and these own their scales, pointers, nodes or tiles. A type name
// selects the class through the creators at the end, then the record's virtual Read fills it, and
// its virtual Write does the reverse. Read takes its text by value, so a reader can cut up its
// copy without touching the caller's.
class CQVTPVisualInfo : public CQVTPBaseInfo
{
public:
    // The tag table shared by every record's reader and writer, in table order.
    enum TagIndex
    {
        // An entry's position is its index into s_Tags, so both lists must change together and in
        // the same place. T_CircularGauge is 6, for instance: a name put before it here but not in
        // the table would make it pick the next string, and so on for all that follow.
        T_PointerCircular, T_PointerKnob, T_PointerLinear, T_DataDiagramText,
        T_TreeMapNode, T_TreeMapGroup, T_CircularGauge, T_Knob,
        T_AnalogClock, T_LinearGauge, T_NumericIndicator, T_ColorIndicator,
        T_TextIndicator, T_Image, T_Switch, T_Frame,
        T_TagCloud, T_TreeMap, T_WinUITiles, T_DiagramConnector,
        T_DiagramConnectorShelf, T_DiagramConnectorElbow, T_DiagramShape, T_DiagramTable,
        T_DiagramImage, T_DiagramCustom, T_Container, T_QVTP_CONTAINER,
        T_RESOURCE_ID, T_RESOURCE_TYPE, T_PATH, T_ICON_SIZE,
        T_ALPHA_ICON, T_IGNORE_ALPHA_BITMAP, T_LIGHT_RATIO, T_MAPTO3D,
        T_COLOR_THEME, T_SIZE_DEST, T_IMAGE, T_ALIGN_HORZ,
        T_ALIGN_VERT, T_ASPECT_RATIO, T_TOOLTIP, T_DESCRIPTION,
        T_RECT, T_FRAME_SIZE, T_LABEL_FORMAT, T_VISIBLE,
        T_AUTO_DESTROY, T_INTERACTIVE, T_SCALES, T_SCALE,
        T_SCALE_ID, T_POINTERS, T_POINTER, T_RANGES,
        T_RANGE, T_START, T_FINISH, T_START_ANGLE,
        T_FINISH_ANGLE, T_START_VALUE, T_FINISH_VALUE, T_START_WIDTH,
        T_FINISH_WIDTH, T_START_ARROW, T_FINISH_ARROW, T_STEP,
        T_DATA_NAME, T_DATA_VALUE, T_TEXT_VALUE, T_LENGTH,
        T_SIZE, T_WIDTH, T_EXTRALEN, T_STYLE,
        T_POSITION, T_POS, T_OFFSET, T_OFFSET_CENTER,
        T_CONTAINER, T_ELEMENT, T_ELEMENTS, T_COLORS,
        T_FRAME_OUTLINE, T_FRAME_BRUSH, T_FRAME_BRUSH_INV, T_SCALE_OUTLINE,
        T_SCALE_BRUSH, T_FILL_OUTLINE, T_FILL_BRUSH, T_POINTER_OUTLINE,
        T_POINTER_BRUSH, T_CAP_OUTLINE, T_CAP_BRUSH, T_TEXT_BRUSH,
        T_TEXT_HIGHLIGHTED_BRUSH, T_TICKMARK_OUTLINE, T_TICKMARK_BRUSH, T_TICKMARK_MINOR_BRUSH,
        T_TICKMARK_MAJOR_BRUSH, T_TICKMARK_MINOR_OUTLINE_BRUSH, T_TICKMARK_MAJOR_OUTLINE_BRUSH, T_SEPARATOR_BRUSH,
        T_DIGIT_BRUSH, T_DECIMAL_BRUSH, T_SIGN_BRUSH, T_DOT_BRUSH,
        T_SHADOW_BRUSH, T_CAPTION_BRUSH, T_BACK_OUTLINE, T_BACK_BRUSH,
        T_THUMB_BRUSH, T_THUMB_OUTLINE, T_FILL_OFF_BRUSH, T_FILL_ON_BRUSH,
        T_LABEL_OFF_BRUSH, T_LABEL_ON_BRUSH, T_FOCUS_BRUSH, T_MAJOR_TICKMARK_STEP,
        T_MINOR_TICKMARK_SIZE, T_MAJOR_TICKMARK_SIZE, T_MINOR_TICKMARK_STYLE, T_MAJOR_TICKMARK_STYLE,
        T_MINOR_TICKMARK_POSITION, T_CAP_SIZE, T_SHAPE_AREA, T_OFFSET_FRAME,
        T_CLOSED, T_ROTATE_LABELS, T_DRAW_LAST_TICKMARK, T_ANIMATION_THROUGH_START,
        T_VERTICAL, T_DATE_INDEX, T_STYLE_2, T_CELLS,
        T_DECIMALS, T_SEPARATOR_WIDTH, T_SIGN, T_DECIMAL_POINT,
        T_LEADING_ZEROS, T_DYNAMIC_OBJECTS_ON_TOP, T_DRAW_FLAGS, T_DRAW_LABEL,
        T_TEXTFORMAT, T_STRETCHED, T_OPACITY, T_LABEL,
        T_LABEL_OFF, T_LABEL_ON, T_SORT_ORDER, T_SORT_DESCENDING,
        T_MAX_WEIGHT, T_MARGIN_HORZ, T_MARGIN_VERT, T_FONT_SIZE_STEP,
        T_LAYOUT_TYPE, T_NODES, T_NODE, T_ROOT,
        T_SHAPE_TYPE, T_ARROW_TYPE, T_CURVE_TYPE, T_CONNECTOR,
        T_OBJECT_ID, T_ITEM_ID, T_CONNECTION_ID, T_POINT,
        T_ANCHORS, T_ANCHOR, T_DATA_OBJECTS, T_DATA_OBJECT,
        T_DATA_CAPTION, T_CAPTION, T_CAPTION_HEIGHT, T_CUSTOM_NAME,
        T_CUSTOM_PROPS, T_OFFSET_SHELF, T_ORIENTATION, T_RESIZE_HANDLE,
        T_TILES, T_TILE, T_TEXT_NAME, T_TEXT_HEADER,
        T_TEXT_DESCRIPTION, T_TEXT, T_BADGE_NUMBER, T_BADGE_GLYPH,
        T_BADGE_CUSTOM_NUMBER, T_GROUP, T_IMPORTANCE, T_HORIZONTAL_LAYOUT,
        T_ROUNDED_SHAPES, T_SQUARE_WIDTH, T_SQUARE_HEIGHT, T_BORDER_WIDTH,
        T_THICKNESS, T_STROKESTYLE, T_RADIUS, T_GROUP_CAPTIONS,
        T_GROUP_CAPTION, T_CAPTION_BUTTONS, T_CAPTION_BUTTON, T_RTC_NAME,
        T_VIEW, T_CLICKABLE, T_IMAGE_STRETCH, T_TYLE_TYPE,
        T_BADGE_CUSTOM_IMAGE, T_TILES_DND, T_ID_VIEW, T_ID_CMD,
        // C++ tells these mixed-case names from the upper-case ones above: T_Connector and
        // T_CONNECTOR are separate entries, as are T_Image and T_IMAGE or T_Container and
        // T_CONTAINER. A slip in case compiles and selects another tag.
        T_TEXT_VIEW, T_Connector, T_Shape, T_Table,
        // Must stay last, since it gives the table its size. If the table has fewer strings than
        // there are entries, the compiler fills the end with null pointers without complaint; too
        // many strings are an error.
        T_Count
    };
    static LPCTSTR const s_Tags[T_Count];
    // The index is not checked. T_Count has the enum's type too, but it lies one past the last
    // string and must not be passed.
    static LPCTSTR GetTag(TagIndex nTag) { return s_Tags[nTag]; }

    // A visual object's record; the derived record gives the type name.
    class XElement : public XBase
    {
    public:
        explicit XElement(const CString& strElementName);
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        XID m_ID;
        // Whole units, while live objects and containers work with CQVTPRect, which takes doubles.
        // Fractions of a position do not survive a trip through the description.
        CRect m_Rect;
        BOOL m_bIsVisible;
        BOOL m_bAutoDestroy;
    };

    // CArray destroys the pointers it holds, not the records behind them. The record that owns
    // such an array has to delete the entries before it empties the array or goes away.
    typedef CArray<XElement*, XElement*> XArrayElement;

    // Holds the elements by base pointer because they are of many classes, and their virtual Read
    // and Write do the class-specific work. It stands inside CQVTPVisualInfo by value, so there is
    // one per description.
    class XContainer : public XBase
    {
    public:
        XContainer();
        ~XContainer() override;
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        BOOL m_bDrawDynamicObjectsOnTop;
        // An empty rectangle means "not given": when the description is applied, the live
        // container then keeps the rectangle it has.
        CRect m_Rect;
        CQVTPBrush m_brFill;
        CQVTPBrush m_brOutline;
        XArrayElement m_arElements;

    private:
        // A member-wise copy would leave two containers pointing at the same element records and
        // deleting them twice, so copying is ruled out at compile time.
        XContainer(const XContainer&) = delete;
        XContainer& operator=(const XContainer&) = delete;
    };

    // A value-carrying record (pointers, text data); its class fixes the name.
    class XData
    {
    public:
        explicit XData(const CString& strName) : m_dblValue(0.0), m_strName(strName) {}
        virtual ~XData() {}
        virtual BOOL Read(CString strText);
        virtual void Write(CString& strText);
        const CString& GetName() const { return m_strName; }

        double m_dblValue;

    protected:
        // Fixed at construction, because the name tells readers which class the record is. The
        // const member also removes assignment: a record can be replaced by another, but not
        // overwritten with one.
        const CString m_strName;
    };

    // Describes an image resource.
    class XImage
    {
    public:
        // The same record serves gauge images, diagram images, caption buttons, tiles and the
        // board's custom badge. A change to its fields or starting values therefore alters all of
        // those formats at once.
        XImage();
        virtual ~XImage() {}
        virtual BOOL Read(CString strText);
        virtual void Write(CString& strText);

        XID m_ID;
        CString m_strType;
        CString m_strPath;
        CSize m_sizeIcon;
        BOOL m_bAlphaIcon;
        BOOL m_bIgnoreAlphaBitmap;
        BOOL m_bMapTo3D;
        double m_dblLightRatio;
        CQVTPColor m_clrTheme;
        CQVTPSize m_sizeDest;
    };

    // ---- gauges ---------------------------------------------------------------------------

    // The fields every gauge shares, and its COLORS block (filled by the derived record).
    class XGaugeElement : public XElement
    {
    public:
        // Sub-gauges and tree-map groups nest no deeper than this in outside input.
        enum { MaxNesting = 32 };

        // With the usual start of 6, a frame size of 6 is left out of the text and a 4 is written.
        // Changing a record's start changes what existing texts without FRAME_SIZE mean, so it is
        // part of the format.
        XGaugeElement(const CString& strElementName, int nFrameSizeStart = 6);
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;
        // The colours differ from gauge to gauge, so the shared record leaves them to the derived
        // one. A gauge without colours answers TRUE and writes nothing, as the image and frame
        // records do; FALSE would stand for a failed read.
        virtual BOOL ReadColors(const CString& strText) = 0;
        virtual void WriteColors(CString& strText) = 0;

        int m_nFrameSize;
        int m_nPos;
        CPoint m_ptOffset;
        BOOL m_bIsInteractive;
        CString m_strToolTip;
        CString m_strDescription;

    protected:
        // FRAME_SIZE is written when it differs from the record's own starting value.
        const int m_nFrameSizeStart;
    };

    // Common part of the colour, text, switch, image and frame records: what they add to the gauge
    // fields is a fill, an outline, an opacity and a set of draw flags. Numeric, linear and
    // circular records do not have these.
    class XStaticGaugeElement : public XGaugeElement
    {
    public:
        XStaticGaugeElement(const CString& strElementName, DWORD dwDrawFlagsDefault);
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        CQVTPBrush m_brFill;
        CQVTPBrush m_brOutline;
        double m_dblOpacity;
        // The current flags, easily confused with m_dwDrawFlagsDefault below, which is the
        // constant they are compared with. If a class default were 4, a value of 0 would have to
        // be written, because a text without the tag stands for 4.
        DWORD m_dwDefaultDrawFlags;

    protected:
        // DRAW_FLAGS is written whenever it differs from the class default, 0 included.
        const DWORD m_dwDrawFlagsDefault;
    };

    class XElementColor : public XStaticGaugeElement
    {
    public:
        XElementColor();
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;
        BOOL ReadColors(const CString& strText) override;
        void WriteColors(CString& strText) override;

        // This is the gauge's own colour type, so a brush added there appears in the record at
        // once but not in the text. ReadColors, WriteColors and, for a new name, the tag table
        // have to be extended with it. The same goes for the switch, circular, linear and numeric
        // records.
        CQVTPColorIndicatorColors m_Colors;
        // Styles, positions and shape types are kept as plain ints throughout these records. The
        // type itself sets no limits, so a number read from a text need not match a value the live
        // object knows.
        int m_nStyle;
        BOOL m_bStretched;
    };

    // Unlike the indicators with a colours structure, this one has a single brush of its own for
    // the text, next to the fill and outline it inherits.
    class XElementText : public XStaticGaugeElement
    {
    public:
        XElementText();
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;
        BOOL ReadColors(const CString& strText) override;
        void WriteColors(CString& strText) override;

        CQVTPBrush m_brText;
        CQVTPTextFormat m_fmtText;
        CString m_strText;
    };

    class XElementSwitch : public XStaticGaugeElement
    {
    public:
        XElementSwitch();
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;
        BOOL ReadColors(const CString& strText) override;
        void WriteColors(CString& strText) override;

        CQVTPSwitchColors m_Colors;
        int m_nStyle;
        CQVTPTextFormat m_fmtLabel;
        CString m_strLabelOff;
        CString m_strLabelOn;
        BOOL m_bDrawLabel;
        // The state is part of the description, so a saved switch comes back on or off as it was,
        // independently of the two label texts.
        BOOL m_bValue;
    };

    class XElementImage : public XStaticGaugeElement
    {
    public:
        XElementImage();
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;
        // Nothing to read is a success here, so a missing palette does not make the whole record
        // fail.
        BOOL ReadColors(const CString&) override { return TRUE; }
        void WriteColors(CString&) override {}

        XImage m_Image;
        int m_nAlignHorz;
        int m_nAlignVert;
        BOOL m_bLockAspectRatio;
    };

    class XElementFrame : public XStaticGaugeElement
    {
    public:
        XElementFrame();
        // The gauge's frame size is an integer and the frame width is written with a
        // decimal point: each FRAME_SIZE goes to the field its form names.
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;
        BOOL ReadColors(const CString&) override { return TRUE; }
        void WriteColors(CString&) override {}

        CQVTPStrokeStyle m_StrokeStyle;
        // Shares the FRAME_SIZE tag with the inherited integer m_nFrameSize, and the decimal point
        // decides: "6" belongs to the integer, "6.0" to this width. Writing a whole width without
        // its point would move it to the other field on the next read.
        double m_dblFrameWidth;
        double m_dblCornerRadius;
    };

    // ---- scales, pointers and coloured ranges of circular and linear gauges ---------------

    class XGaugeScale
    {
    public:
        // Base of the circular and linear scales: the value range, the steps, the tick marks and
        // their brushes. Where the scale runs on the gauge is left to the derived record, which
        // for a circular one means its angles.
        XGaugeScale();
        virtual ~XGaugeScale() {}
        virtual BOOL Read(CString strText);
        virtual void Write(CString& strText);

        double m_dblStart;
        double m_dblFinish;
        double m_dblStep;
        double m_dblOffsetFromFrame;
        CString m_strLabelFormat;
        double m_dblMajorTickMarkStep;
        double m_dblMinorTickMarkSize;
        double m_dblMajorTickMarkSize;
        int m_nMinorTickMarkStyle;
        int m_nMajorTickMarkStyle;
        int m_nMinorTickMarkPosition;
        CQVTPBrush m_brFill;
        CQVTPBrush m_brOutline;
        CQVTPBrush m_brText;
        CQVTPBrush m_brTickMarkMinor;
        CQVTPBrush m_brTickMarkMinorOutline;
        CQVTPBrush m_brTickMarkMajor;
        CQVTPBrush m_brTickMarkMajorOutline;
    };

    class XCircularScale : public XGaugeScale
    {
    public:
        XCircularScale();
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        // Angles are kept apart from the value range in the base record, so a scale can be turned
        // or widened without touching the values it shows, and the other way round.
        double m_dblStartAngle;
        double m_dblFinishAngle;
        BOOL m_bRotateLabels;
        BOOL m_bIsClosed;
        BOOL m_bDrawLastTickMark;
        BOOL m_bAnimationThroughStart;
    };

    // Adds no fields, but gives linear scales a type of their own. ReadLists chooses between this
    // and XCircularScale by its bCircular argument.
    class XLinearScale : public XGaugeScale
    {
    };

    // A pointer: the scale it belongs to (by index in SCALES) and its brushes.
    class XGaugeData : public XData
    {
    public:
        explicit XGaugeData(const CString& strName) : XData(strName), m_nScale(0) {}
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        // An index, so the order of the scales is part of the data. With two scales, 1 means the
        // second; once the first is removed, 1 is out of range and 0 names the scale that used to
        // be second. Check it against the number of scales before use.
        int m_nScale;
        CQVTPBrush m_brFill;
        CQVTPBrush m_brOutline;
    };

    // The three pointer records carry different names, and ReadLists keeps those with the name its
    // caller asks for. A linear pointer inside a circular gauge is thus dropped instead of being
    // taken for a circular one.
    class XCircularPointer : public XGaugeData
    {
    public:
        XCircularPointer();
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        double m_dblSize;
        double m_dblWidth;
        BOOL m_bExtraLen;
        int m_nStyle;
    };

    // A knob's pointer has no size of its own: it is placed by its offset from the centre, where
    // the circular and linear pointers carry a size.
    class XKnobPointer : public XGaugeData
    {
    public:
        XKnobPointer();
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        double m_dblOffsetFromCenter;
        double m_dblWidth;
        int m_nStyle;
    };

    class XLinearPointer : public XGaugeData
    {
    public:
        XLinearPointer();
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        double m_dblSize;
        double m_dblWidth;
        int m_nStyle;
        int m_nPosition;
    };

    // Not an XData, since it has no single value: it spans a start and a finish value, with a
    // width for either end. Different widths describe a band that grows or shrinks along the
    // scale.
    class XGaugeColoredRange
    {
    public:
        XGaugeColoredRange();
        virtual ~XGaugeColoredRange() {}
        virtual BOOL Read(CString strText);
        virtual void Write(CString& strText);

        // Index into the gauge's scales, under the same rule as a pointer's m_nScale: reordering
        // or removing scales changes what it refers to.
        int m_nScale;
        double m_dblStartValue;
        double m_dblFinishValue;
        double m_dblStartWidth;
        double m_dblFinishWidth;
        double m_dblOffsetFromFrame;
        CQVTPBrush m_brFill;
        CQVTPBrush m_brOutline;
        CQVTPBrush m_brTickMarkFill;
        CQVTPBrush m_brTickMarkOutline;
        CQVTPBrush m_brTextLabel;
    };

    // Has the same fields as the linear range below. The separate types keep the two families
    // apart in an array that holds both by base pointer.
    class XCircularColoredRange : public XGaugeColoredRange
    {
    };

    class XLinearColoredRange : public XGaugeColoredRange
    {
    };

    // The next four array types hold base pointers, so one list can mix derived records. To get at
    // fields of a derived class, a caller must first establish which class the entry is.
    typedef CArray<XGaugeScale*, XGaugeScale*> XArrayScale;
    typedef CArray<XGaugeData*, XGaugeData*> XArrayData;
    typedef CArray<XGaugeColoredRange*, XGaugeColoredRange*> XArrayColoredRange;
    typedef CArray<XGaugeElement*, XGaugeElement*> XArrayGaugeElement;

    // What circular and linear gauges share beyond the gauge fields: owned scales, pointers
    // and coloured ranges.
    class XScaledGaugeElement : public XGaugeElement
    {
    public:
        explicit XScaledGaugeElement(const CString& strElementName) : XGaugeElement(strElementName) {}
        ~XScaledGaugeElement() override;

        XArrayScale m_arScales;
        // Entries are XGaugeData pointers. GetName tells which pointer record lies behind one, and
        // that should be settled before casting to reach its size, width or style.
        XArrayData m_arPointers;
        XArrayColoredRange m_arRanges;

    protected:
        // Takes the SCALES, POINTERS and RANGES blocks out of the reader (circular or linear
        // scale and range records); pointers whose data name is not lpszPointerName are dropped.
        void ReadLists(CQVTPTagManager& tm, BOOL bCircular, LPCTSTR lpszPointerName);
        // Needs neither the circular flag nor a pointer name, as ReadLists does: the records exist
        // already, and each writes itself through its virtual Write.
        void WriteLists(CString& strText);

    private:
        // The three lists are owned, so a copy would delete the same scales, pointers and ranges
        // again. Deleting the copy operations here also removes them from the circular, knob,
        // clock and linear records.
        XScaledGaugeElement(const XScaledGaugeElement&) = delete;
        XScaledGaugeElement& operator=(const XScaledGaugeElement&) = delete;
    };

    // "CircularGauge", and the data of "Knob" and "AnalogClock".
    class XElementCircular : public XScaledGaugeElement
    {
    public:
        // The public constructor fixes the name "CircularGauge" and passes it to the protected
        // one, which the knob and the clock call with their own names. All three thus start from
        // the same field values.
        XElementCircular() : XElementCircular(s_Tags[T_CircularGauge]) {}
        ~XElementCircular() override;
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;
        BOOL ReadColors(const CString& strText) override;
        void WriteColors(CString& strText) override;

        CQVTPCircularGaugeColors m_Colors;
        CQVTPTextFormat m_fmtText;
        double m_dblCapSize;
        BOOL m_bShapeByTicksArea;
        // Owned gauges placed inside this one, of any gauge class. As a sub-gauge may be circular
        // and hold others in turn, reading is recursive, which is why XGaugeElement::MaxNesting
        // sets a limit of 32 for outside input.
        XArrayGaugeElement m_arSubElements;

    protected:
        explicit XElementCircular(const CString& strElementName);
    };

    // Differs from the circular record in its name alone. It inherits Read, so code there that
    // treats a knob differently, such as the choice of pointer name, has to go by the name or the
    // run-time type.
    class XElementKnob : public XElementCircular
    {
    public:
        XElementKnob() : XElementCircular(s_Tags[T_Knob]) {}
    };

    class XElementAnalogClock : public XElementCircular
    {
    public:
        XElementAnalogClock() : XElementCircular(s_Tags[T_AnalogClock]), m_nDateIndex(-1) {}
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        // Starts at -1, which cannot be an index, so a clock without a date is distinguishable
        // from one whose date is at index 0.
        int m_nDateIndex;
    };

    // Shares the scales, pointers and ranges with the circular record but has neither a cap nor
    // sub-gauges, so nesting ends at a linear gauge.
    class XElementLinear : public XScaledGaugeElement
    {
    public:
        XElementLinear();
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;
        BOOL ReadColors(const CString& strText) override;
        void WriteColors(CString& strText) override;

        CQVTPLinearGaugeColors m_Colors;
        CQVTPTextFormat m_fmtText;
        BOOL m_bIsVertical;
    };

    // Derives from the plain gauge record: it has no scales or pointers, and its value stands
    // directly in m_dblValue instead of in a pointer record.
    class XElementNumeric : public XGaugeElement
    {
    public:
        XElementNumeric();
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;
        BOOL ReadColors(const CString& strText) override;
        void WriteColors(CString& strText) override;

        CQVTPNumericIndicatorColors m_Colors;
        CQVTPTextFormat m_fmtText;
        int m_nStyle;
        int m_nCells;
        int m_nDecimals;
        int m_nSeparatorWidth;
        BOOL m_bDrawSign;
        BOOL m_bDrawDecimalPoint;
        BOOL m_bDrawLeadingZeros;
        double m_dblValue;
    };

    // ---- diagram items ---------------------------------------------------------------------

    class XDiagramID
    {
    public:
        // An id is the number together with the connector flag, so both must be compared to decide
        // whether two ids are the same. The starting number -1 stands for no item.
        XDiagramID() : m_nValue(-1), m_bConnector(FALSE) {}
        virtual ~XDiagramID() {}
        virtual BOOL Read(CString strText);
        virtual void Write(CString& strText);

        int m_nValue;
        BOOL m_bConnector;
    };

    class XDiagramAnchorPoint
    {
    public:
        // A new anchor refers to no item, because its XDiagramID starts at -1. The connection id
        // is unsigned and starts at 0, so it cannot mark this state itself; look at the object id
        // instead.
        XDiagramAnchorPoint() : m_nConnectionID(0), m_Point(0, 0) {}
        virtual ~XDiagramAnchorPoint() {}
        virtual BOOL Read(CString strText);
        virtual void Write(CString& strText);

        XDiagramID m_idObject;
        UINT m_nConnectionID;
        CPoint m_Point;
    };

    class XDiagramArrow
    {
    public:
        // Both ends of a connector use this record, and nothing inside it says which end it is.
        // That comes from the member, and in the text from the tag around it.
        XDiagramArrow() : m_nArrowType(0), m_dLength(11.0), m_dWidth(3.0) {}
        virtual ~XDiagramArrow() {}
        virtual BOOL Read(CString strText);
        virtual void Write(CString& strText);

        int m_nArrowType;
        double m_dLength;
        double m_dWidth;
        CQVTPBrush m_brFill;
        CQVTPBrush m_brOutline;
    };

    // The one data record here that is not a gauge pointer. It carries text with its brush and
    // format next to the inherited number, and a table also uses it for its caption.
    class XDiagramTextData : public XData
    {
    public:
        XDiagramTextData() : XData(s_Tags[T_DataDiagramText]) {}
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        CString m_strText;
        CQVTPBrush m_brText;
        CQVTPTextFormat m_TextFormat;
    };

    typedef CArray<XData*, XData*> XArrayDataObject;
    typedef CArray<XDiagramAnchorPoint*, XDiagramAnchorPoint*> XArrayAnchor;

    // Base of the connectors, shapes, tables, images and custom items. It adds the identity
    // connectors refer to, the data objects and the drawing attributes; geometry beyond the
    // rectangle is left to the derived records.
    class XDiagramElement : public XElement
    {
    public:
        explicit XDiagramElement(const CString& strElementName);
        ~XDiagramElement() override;
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        // Separate from the inherited m_ID: this is the id of the kind that connector anchors
        // store. Renumbering an item means changing the anchors that name it as well, or their
        // connectors lose their target.
        XDiagramID m_idItem;
        // Owned and held by base pointer. XData has a virtual destructor, so deleting an entry
        // through that pointer destroys the derived record properly.
        XArrayDataObject m_arDataObjects;
        CQVTPBrush m_brFill;
        CQVTPBrush m_brOutline;
        CQVTPBrush m_brShadow;
        double m_dThickness;
        CQVTPStrokeStyle m_StrokeStyle;
        // A non-empty name takes another route to the live object: the diagram container is asked
        // to create the item, and in a container of any other kind the result is NULL.
        CString m_strCustomName;
        CString m_strCustomProps;

    private:
        XDiagramElement(const XDiagramElement&) = delete;
        XDiagramElement& operator=(const XDiagramElement&) = delete;
    };

    // Common part of the three connector kinds: anchor points, a curve type and an arrow for
    // either end. It is used through those kinds, each of which supplies its type name.
    class XDiagramElementConnector : public XDiagramElement
    {
    public:
        explicit XDiagramElementConnector(const CString& strElementName);
        ~XDiagramElementConnector() override;
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        // The order of the anchors is the course of the line, so they must be written and read in
        // sequence. They are owned; copying needs no ban of its own here, as the base's deleted
        // copy operations already rule it out.
        XArrayAnchor m_arPoints;
        int m_curveType;
        XDiagramArrow m_beginArrow;
        XDiagramArrow m_endArrow;
    };

    class XElementDiagramConnector : public XDiagramElementConnector
    {
    public:
        XElementDiagramConnector() : XDiagramElementConnector(s_Tags[T_DiagramConnector]) {}
    };

    class XElementDiagramConnectorShelf : public XDiagramElementConnector
    {
    public:
        XElementDiagramConnectorShelf() : XDiagramElementConnector(s_Tags[T_DiagramConnectorShelf]), m_dShelfOffset(10.0) {}
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        // Meaningful for this kind alone, which is why Read and Write are overridden again here:
        // the override has the offset to handle on top of what a connector has.
        double m_dShelfOffset;
    };

    class XElementDiagramConnectorElbow : public XDiagramElementConnector
    {
    public:
        XElementDiagramConnectorElbow() : XDiagramElementConnector(s_Tags[T_DiagramConnectorElbow]), m_nOrientation(0) {}
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        int m_nOrientation;
        // A point in doubles, unlike the anchors' CPoint, so a handle may lie between whole
        // pixels.
        CQVTPPoint m_ptResizeHandle;
    };

    class XElementDiagramShape : public XDiagramElement
    {
    public:
        // Passes its name to the protected constructor, which exists so that the table can reuse
        // the shape's fields under the name "DiagramTable".
        XElementDiagramShape() : XElementDiagramShape(s_Tags[T_DiagramShape]) {}
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        int m_shapeType;

    protected:
        explicit XElementDiagramShape(const CString& strElementName) : XDiagramElement(strElementName), m_shapeType(0) {}
    };

    // A table is also a shape in C++ terms. Code that picks a branch with dynamic_cast or
    // IsKindOf-style tests has to ask for the table first, or tables end up in the shape branch.
    class XElementDiagramTable : public XElementDiagramShape
    {
    public:
        XElementDiagramTable() : XElementDiagramShape(s_Tags[T_DiagramTable]), m_bCaption(FALSE) {}
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        // Embedded, not an entry of m_arDataObjects, so a loop over the data objects does not meet
        // the caption. As the member exists in any case, m_bCaption has to tell whether the table
        // has one.
        XDiagramTextData m_captionData;
        CQVTPBrush m_brCaptionFill;
        BOOL m_bCaption;
    };

    // Repeats the alignment and aspect-ratio fields of XElementImage, because the gauge and
    // diagram families have just XElement in common. A change to how images are described usually
    // concerns both.
    class XElementDiagramImage : public XDiagramElement
    {
    public:
        XElementDiagramImage()
            : XDiagramElement(s_Tags[T_DiagramImage]), m_nAlignHorz(0), m_nAlignVert(0), m_bLockAspectRatio(TRUE)
        {
        }
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        XImage m_Image;
        int m_nAlignHorz;
        int m_nAlignVert;
        BOOL m_bLockAspectRatio;
    };

    // Brings no fields of its own: what the item really is rests on the inherited m_strCustomName
    // and m_strCustomProps.
    class XElementDiagramCustom : public XDiagramElement
    {
    public:
        XElementDiagramCustom() : XDiagramElement(s_Tags[T_DiagramCustom]) {}
    };

    // ---- tag clouds, tree maps and tile boards ---------------------------------------------

    // One tag of a tag cloud. VALUE is always written, so a tag at its defaults survives.
    class XTagCloudData
    {
    public:
        XTagCloudData() : m_dblValue(0.0) {}
        // Not virtual, and the class has no virtual destructor either. It is meant to be used as
        // it is; a derived tag record would be read, written and deleted as a plain one through
        // the cloud's array.
        BOOL Read(CString strText);
        void Write(CString& strText);

        double m_dblValue;
        CString m_strLabel;
        CQVTPBrush m_brFill;
        CQVTPColor m_clrText;
        CQVTPColor m_clrTextHighlighted;
        CQVTPColor m_clrBorder;
    };

    typedef CArray<XTagCloudData*, XTagCloudData*> XArrayTagCloudData;

    class XElementTagCloud : public XElement
    {
    public:
        XElementTagCloud();
        ~XElementTagCloud() override;
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        int m_nSortOrder;
        BOOL m_bDescending;
        int m_nMaxWeight;
        double m_dblFontSizeStep;
        double m_dblMarginHorz;
        double m_dblMarginVert;
        CQVTPTextFormat m_fmtText;
        CQVTPBrush m_brFill;
        // The cloud's own text colours. XTagCloudData has fields of the same names for a single
        // tag, so check which of the two records a line of code is working on.
        CQVTPColor m_clrText;
        CQVTPColor m_clrTextHighlighted;
        // Owned pointers, which is why the copy operations below are deleted. The list order is
        // the order in the text; the order on screen is a matter of m_nSortOrder and
        // m_bDescending.
        XArrayTagCloudData m_arDataObjects;

    private:
        XElementTagCloud(const XElementTagCloud&) = delete;
        XElementTagCloud& operator=(const XElementTagCloud&) = delete;
    };

    // The root of the tree-map records; its type name ("TreeMapNode" or "TreeMapGroup") is
    // written as NAME.
    class XTreeMapData
    {
    public:
        explicit XTreeMapData(const CString& strName)
            : m_dblValue(0.0), m_dblMarginHorz(1.0), m_dblMarginVert(1.0), m_strName(strName)
        {
        }
        virtual ~XTreeMapData() {}
        // Takes nothing from the text and reports success, so the shared fields are up to the
        // overrides in the node and group records. A new derived record that forgets to override
        // it would come back with its starting values and no error.
        virtual BOOL Read(CString /*strText*/) { return TRUE; }
        virtual void Write(CString& strText);
        const CString& GetName() const { return m_strName; }

        double m_dblValue;
        CString m_strLabel;
        CQVTPBrush m_brFill;
        double m_dblMarginHorz;
        double m_dblMarginVert;

    protected:
        const CString m_strName;
    };

    typedef CArray<XTreeMapData*, XTreeMapData*> XArrayTreeMapData;

    // A leaf: it adds no fields, but reads and writes the shared ones under its own type name.
    class XTreeMapNode : public XTreeMapData
    {
    public:
        XTreeMapNode() : XTreeMapData(s_Tags[T_TreeMapNode]) {}
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;
    };

    // A group and its children. Groups below the root nest at most MaxNesting levels in
    // outside input: deeper ones are dropped and the reader answers FALSE.
    class XTreeMapGroup : public XTreeMapData
    {
    public:
        // Tied to the gauges' limit, so changing that one moves both. With 32, groups on levels 1
        // to 32 below the root are kept; a group on level 33 is dropped, and the FALSE from Read
        // tells that the tree is incomplete.
        enum { MaxNesting = XGaugeElement::MaxNesting };

        XTreeMapGroup();
        ~XTreeMapGroup() override;
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        CQVTPTextFormat m_fmtText;
        CQVTPBrush m_brText;
        // Owned children, which may be leaves or further groups. Their order here is not the one
        // on screen: CQVTPVisualConstructor::CreateTreeMapItem orders them by value, so 5, 20, 10
        // becomes 20, 10, 5.
        XArrayTreeMapData m_arNodes;

    private:
        XTreeMapGroup(const XTreeMapGroup&) = delete;
        XTreeMapGroup& operator=(const XTreeMapGroup&) = delete;
    };

    class XElementTreeMap : public XElement
    {
    public:
        XElementTreeMap() : XElement(s_Tags[T_TreeMap]), m_nLayoutType(1) {}
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        int m_nLayoutType;
        // Held by value, so a tree map has a root group even when nothing was read. Since the
        // group cannot be copied, the tree-map record cannot be either.
        XTreeMapGroup m_Root;
    };

    // The fields every tile-board item shares. TEXT_NAME is always written, so an item at
    // its defaults survives.
    class XWinUIBaseElement
    {
    public:
        // Tile-board items are not XElement records: they have no rectangle and no element id, and
        // they reach the live board through CQVTPVisualConstructor::ApplyWinUIBase instead of
        // ApplyElementBase.
        XWinUIBaseElement() : m_bIsVisible(TRUE), m_nViewResID(0) {}
        virtual ~XWinUIBaseElement() {}
        virtual BOOL Read(CString strText);
        virtual void Write(CString& strText);
        // The VIEW block's content.
        void ReadView(const CString& strText);

        // Class name of the item itself. For a caption button or tile, a name that is not a
        // creatable class of that kind leads to the toolkit's own class, so the item still
        // appears.
        CString m_strRTI;
        CString m_strName;
        CString m_strToolTip;
        CString m_strDescription;
        BOOL m_bIsVisible;
        CQVTPColor m_clrText;
        // Class name of the item's view, with a stricter outcome than m_strRTI: a class that is
        // not a creatable window gives no view at all, with no replacement.
        CString m_strViewRTI;
        UINT m_nViewResID;
        CString m_strViewName;
        CString m_strCustomProps;
    };

    class XWinUICaptionButton : public XWinUIBaseElement
    {
    public:
        XWinUICaptionButton() : m_nCommandID(0) {}
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        UINT m_nCommandID;
        CString m_strTextDescription;
        XImage m_Image;
    };

    class XWinUIGroupCaption : public XWinUIBaseElement
    {
    public:
        XWinUIGroupCaption() : m_nGroup(-1), m_bIsClickable(FALSE) {}
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        // Number of the group this caption belongs to, matched by the m_nGroup of the tiles. It
        // starts at -1, so a caption is tied to no group until one is set.
        int m_nGroup;
        BOOL m_bIsClickable;
        CQVTPBrush m_brFill;
        CQVTPBrush m_brOutline;
    };

    // What a tile adds to the shared fields: header and text, a badge, the group and importance, a
    // type, an image and the border.
    class XWinUITile : public XWinUIBaseElement
    {
    public:
        XWinUITile();
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;

        CString m_strHeader;
        CString m_strText;
        int m_nBadgeGlyph;
        int m_nBadgeNumber;
        // The tile holds a number alone for its custom badge. The picture behind it is not the
        // tile's m_Image but belongs to the board, in m_imageCustomBadge.
        int m_nCustomBadge;
        int m_nGroup;
        int m_nImportance;
        int m_nType;
        double m_dblBorderWidth;
        XImage m_Image;
        BOOL m_bStretchImage;
        CQVTPBrush m_brFill;
        CQVTPColor m_clrBorder;
    };

    typedef CArray<XWinUICaptionButton*, XWinUICaptionButton*> XArrayCaptionButton;
    typedef CArray<XWinUIGroupCaption*, XWinUIGroupCaption*> XArrayGroupCaption;
    typedef CArray<XWinUITile*, XWinUITile*> XArrayTile;

    // The board and three lists it owns: caption buttons, group captions and tiles. Applying the
    // record adds these items to what a live board already holds, so applying it twice gives them
    // twice.
    class XElementWinUITiles : public XElement
    {
    public:
        XElementWinUITiles();
        ~XElementWinUITiles() override;
        BOOL Read(CString strText) override;
        void Write(CString& strText) override;
        // From the global regular font's height h: |h| x 12 + 10 by |h| x 10 + 10.
        static CQVTPSize GetDefaultSquareSize();

        BOOL m_bIsHorizontalLayout;
        BOOL m_bRoundedShapes;
        double m_dblMarginHorz;
        double m_dblMarginVert;
        // The default from GetDefaultSquareSize depends on the font: a height of -12 gives 12 x 12
        // + 10 = 154 by 12 x 10 + 10 = 130. It is therefore not a constant and can differ between
        // displays with different font sizes.
        CQVTPSize m_sizeSquare;
        CString m_strCaption;
        double m_dblCaptionHeight;
        CQVTPBrush m_brFill;
        CQVTPColor m_clrCaption;
        BOOL m_bTilesDnD;
        XImage m_imageCustomBadge;
        XArrayCaptionButton m_arCaptionButtons;
        XArrayGroupCaption m_arGroupCaptions;
        XArrayTile m_arTiles;
        // In memory only: the board shows its back button, and that button's own class
        // when it is not the toolkit's.
        BOOL m_bNavigationButton;
        // Points to static class data of the program, so it is not to be deleted. Like the flag
        // above it has no place in the text, so whoever loads a description must set both again.
        CRuntimeClass* m_pNavigationButtonRTC;

    private:
        XElementWinUITiles(const XElementWinUITiles&) = delete;
        XElementWinUITiles& operator=(const XElementWinUITiles&) = delete;
    };

    CQVTPVisualInfo();
    BOOL Read(CString strText) override;
    void Write(CString& strText) override;

    const XContainer& GetContainer() const { return m_Container; }
    // CQVTPVisualConstructor keeps a reference to the whole description, not a copy. The
    // description has to outlive it and should not be changed while objects are being built.
    XContainer& GetContainer() { return m_Container; }

    // Creators by type name (compared case-sensitively): a new record the caller owns, or NULL.
    static XElement* CreateElementFromName(const CString& strName);
    // Typed as XElement although it makes gauge records, so storing the result in an
    // XArrayGaugeElement takes a cast. A new gauge kind needs its name in the tag table, a record
    // class and a case in this creator; without the last, its name yields NULL.
    static XElement* CreateGaugeElementFromName(const CString& strName);
    static XElement* CreateDiagramElementFromName(const CString& strName);
    // Covers the gauge pointers and the diagram text alike, since both are XData. The caller has
    // to check that the kind it got fits the place it is meant for.
    static XData* CreateDataFromName(const CString& strName);
    static XTreeMapData* CreateTreeMapNodeFromName(const CString& strName);
    // Creators from a record's whole text: the record after its Read, or NULL.
    static XElement* CreateElementFromBuffer(CString strText);
    static XData* CreateDataFromBuffer(CString strText);
    static XTreeMapData* CreateTreeMapNodeFromBuffer(CString strText);

protected:
    XContainer m_Container;
};

// Passes on the resource type under which descriptions are stored. The type given in the resource
// script must be the same string, or the lookup does not find the resource.
class CQVTPVisualInfoLoader : public CQVTPBaseInfoLoader
{
public:
    explicit CQVTPVisualInfoLoader(CQVTPVisualInfo& info)
        : CQVTPBaseInfoLoader(info, _T("QVTP_VISUAL_XML"), 0)
    {
    }
};

class CQVTPVisualInfoWriter : public CQVTPBaseInfoWriter
{
public:
    // Takes the description without const because the records' Write methods are not const
    // members, although the purpose is to produce text from it.
    explicit CQVTPVisualInfoWriter(CQVTPVisualInfo& info) : CQVTPBaseInfoWriter(info) {}
    // FALSE for an empty path, a read-only target (after OnReadOnlyFile) or a failed write;
    // a failed write keeps the file that was there.
    virtual BOOL Write(const CString& strFile);
};

#endif  // VORNA_TOOLKIT_QVTPVISUALINFO_H
