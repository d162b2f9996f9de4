// Describes live visual objects (the reverse of the constructor): fills a visual container
// description from a container and its objects, element rectangles relative to the
// container's top-left corner.
#ifndef VORNA_TOOLKIT_QVTPVISUALCOLLECTOR_H
#define VORNA_TOOLKIT_QVTPVISUALCOLLECTOR_H

#include "QVTPVisualInfo.h"

class CQVTPBaseTreeMapNode;
class CQVTPBaseVisualObject;
class CQVTPCircularGaugeImpl;
class CQVTPDiagramVisualObject;
class CQVTPGaugeImpl;
class CQVTPTagCloud;
class CQVTPTreeMap;
class CQVTPVisualContainer;
class CQVTPWinUIBaseObject;
class CQVTPWinUITiles;

class CQVTPVisualCollector
{
public:
    // Option bits.
    enum
    {
        OPT_TAGS = 0x01,        // the tags of tag clouds
        OPT_NODES_IMAGES = 0x02, // the node tree of tree maps, and every image
        OPT_TILES = 0x04,       // the group captions and tiles of tile boards
        OPT_RESERVED = 0x08,
        OPT_ALL = 0x0F
    };

    CQVTPVisualCollector(CQVTPVisualInfo& info, int nOptions) : m_Info(info), m_nOptions(nOptions) {}
    virtual ~CQVTPVisualCollector() {}

    // The number of objects in the container.
    virtual int Collect(const CQVTPVisualContainer* pContainer);
    // A new record the caller owns, or NULL for an object of no described kind.
    virtual CQVTPVisualInfo::XElement* CollectElement(const CQVTPBaseVisualObject* pObject);
    // A new gauge record, or NULL for a gauge of no described kind.
    virtual CQVTPVisualInfo::XGaugeElement* CollectGauge(const CQVTPGaugeImpl* pGauge);
    // The circular family with its sub-gauges, the linear gauge and the numeric indicator.
    virtual CQVTPVisualInfo::XGaugeElement* CollectDynamicGauge(const CQVTPGaugeImpl* pGauge);
    virtual void CollectGaugeBase(const CQVTPGaugeImpl* pGauge, CQVTPVisualInfo::XGaugeElement& element);
    // A new diagram record (never NULL for an item).
    virtual CQVTPVisualInfo::XDiagramElement* CollectDiagramItem(const CQVTPDiagramVisualObject* pItem);
    virtual void CollectDiagramBase(const CQVTPDiagramVisualObject* pItem, CQVTPVisualInfo::XDiagramElement& element);
    virtual void CollectElementBase(const CQVTPBaseVisualObject* pObject, CQVTPVisualInfo::XElement& element);
    virtual int CollectContainer(const CQVTPVisualContainer* pContainer, CQVTPVisualInfo::XContainer& container);
    // Name, tooltip, description, text colour, visibility, view and custom properties.
    virtual void CollectWinUIBase(const CQVTPWinUIBaseObject* pItem, CQVTPVisualInfo::XWinUIBaseElement& record);
    virtual CQVTPVisualInfo::XElementTagCloud* CollectTagCloud(const CQVTPTagCloud* pCloud);
    virtual CQVTPVisualInfo::XElementTreeMap* CollectTreeMap(const CQVTPTreeMap* pMap);
    // The back button (shown first in the caption-button list) is not described.
    virtual CQVTPVisualInfo::XElementWinUITiles* CollectWinUITiles(const CQVTPWinUITiles* pBoard);
    // A new record of the node and all it holds; NULL for no node.
    static CQVTPVisualInfo::XTreeMapData* CollectTreeMapNode(const CQVTPBaseTreeMapNode* pNode);
    // Nothing without OPT_NODES_IMAGES.
    virtual void CollectImage(const CQVTPImage& image, CQVTPVisualInfo::XImage& record);

    int GetOptions() const { return m_nOptions; }

protected:
    CQVTPVisualInfo& m_Info;
    int m_nOptions;

private:
    // The gauge's rectangle as it will stand once drawn: a sub-gauge still waiting for its
    // placement (at the first paint) is written where that placement puts it.
    CQVTPRect PlacedRect(const CQVTPGaugeImpl* pGauge) const;

    // The circular gauge whose sub-gauges are being collected, and where it stands.
    const CQVTPCircularGaugeImpl* m_pSubGaugeParent = NULL;
    CQVTPRect m_rectSubGaugeParent;

    CQVTPVisualCollector(const CQVTPVisualCollector&) = delete;
    CQVTPVisualCollector& operator=(const CQVTPVisualCollector&) = delete;
};

#endif  // VORNA_TOOLKIT_QVTPVISUALCOLLECTOR_H
