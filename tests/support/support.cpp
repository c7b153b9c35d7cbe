// Anchors the support library; the helpers are header-only.
