// Builds live visual objects from a visual container description (the reverse of the
// collector): one object per element record, created by type name, filled from the record
// and added to an existing container; last the container record itself is applied.
#ifndef VORNA_TOOLKIT_QVTPVISUALCONSTRUCTOR_H
#define VORNA_TOOLKIT_QVTPVISUALCONSTRUCTOR_H

#include "QVTPVisualInfo.h"

class CQVTPBaseTreeMapNode;
class CQVTPBaseVisualObject;
class CQVTPDiagramVisualObject;
class CQVTPGaugeImpl;
class CQVTPTagCloud;
class CQVTPTreeMap;
class CQVTPVisualContainer;
class CQVTPWinUIBaseObject;
class CQVTPWinUITiles;

class CQVTPVisualConstructor
{
public:
    explicit CQVTPVisualConstructor(const CQVTPVisualInfo& info) : m_Info(info) {}
    virtual ~CQVTPVisualConstructor() {}

    // Adds an object for every element record after what the container holds, then applies
    // the container record (dynamic objects on top, rectangle unless empty, brushes).
    virtual void Construct(CQVTPVisualContainer* pContainer);
    // A new, filled object not yet in the container; NULL for an unknown type name.
    virtual CQVTPBaseVisualObject* CreateObject(const CQVTPVisualInfo::XElement& element,
                                                CQVTPVisualContainer* pContainer);
    virtual void ApplyElement(CQVTPBaseVisualObject* pObject, const CQVTPVisualInfo::XElement& element);
    // A new, filled gauge by type name, or NULL.
    virtual CQVTPGaugeImpl* CreateGauge(const CQVTPVisualInfo::XGaugeElement& element, CQVTPVisualContainer* pContainer);
    virtual void ApplyGauge(CQVTPGaugeImpl* pGauge, const CQVTPVisualInfo::XGaugeElement& element);
    // The circular family (with sub-gauges), the linear gauge and the numeric indicator.
    virtual void ApplyDynamicGauge(CQVTPGaugeImpl* pGauge, const CQVTPVisualInfo::XGaugeElement& element);
    // A new, filled diagram item by type name; items with a custom name come from the diagram
    // container (NULL in any other container).
    virtual CQVTPDiagramVisualObject* CreateDiagramItem(const CQVTPVisualInfo::XDiagramElement& element,
                                                        CQVTPVisualContainer* pContainer);
    virtual void ApplyDiagramItem(CQVTPDiagramVisualObject* pItem, const CQVTPVisualInfo::XDiagramElement& element);
    // Name, identifier, rectangle, visible and auto-destroy flags.
    virtual void ApplyElementBase(CQVTPBaseVisualObject* pObject, const CQVTPVisualInfo::XElement& element);
    virtual void ApplyImage(CQVTPImage& image, const CQVTPVisualInfo::XImage& record);
    // Name, tooltip, description, text colour, visibility and view of a tile-board item. A
    // view class that is not a creatable window gives no view.
    virtual void ApplyWinUIBase(CQVTPWinUIBaseObject* pItem, const CQVTPVisualInfo::XWinUIBaseElement& record);
    virtual void ApplyTagCloud(CQVTPTagCloud* pCloud, const CQVTPVisualInfo::XElementTagCloud& record);
    virtual void ApplyTreeMap(CQVTPTreeMap* pMap, const CQVTPVisualInfo::XElementTreeMap& record);
    // Replaces nothing: items are added to what the board holds. A caption button or tile
    // whose RTC_NAME is not a creatable class of that kind gets the toolkit's own class.
    virtual void ApplyWinUITiles(CQVTPWinUITiles* pBoard, const CQVTPVisualInfo::XElementWinUITiles& record);
    // A new leaf, or a new group with its children ordered by value (largest first).
    static CQVTPBaseTreeMapNode* CreateTreeMapItem(const CQVTPVisualInfo::XTreeMapData& record);

protected:
    const CQVTPVisualInfo& m_Info;

private:
    CQVTPVisualConstructor(const CQVTPVisualConstructor&) = delete;
    CQVTPVisualConstructor& operator=(const CQVTPVisualConstructor&) = delete;
};

#endif  // VORNA_TOOLKIT_QVTPVISUALCONSTRUCTOR_H
