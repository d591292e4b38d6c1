<?xml version="1.0" encoding="UTF-8"?>
<!-- The test template's main style sheet, for report data and for the
     warm-up example alike: two A4 pages with the title, the rows and every
     picture of the report ("src" on the children of "uspicture" and
     "pictures"), all in the family the conversion asks for ("font"). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:fo="http://www.w3.org/1999/XSL/Format">
  <xsl:param name="font" select="'Myriad Pro'"/>
  <xsl:template match="/report">
    <fo:root>
      <fo:layout-master-set>
        <fo:simple-page-master master-name="A4" page-width="210mm" page-height="297mm" margin="15mm">
          <fo:region-body/>
        </fo:simple-page-master>
      </fo:layout-master-set>
      <fo:page-sequence master-reference="A4">
        <fo:flow flow-name="xsl-region-body" font-family="{$font}" font-size="11pt">
          <fo:block font-size="18pt" text-align="center" space-after="5mm"><xsl:value-of select="title"/></fo:block>
          <xsl:for-each select="row">
            <fo:block><xsl:value-of select="@item"/>: <xsl:value-of select="@value"/></fo:block>
          </xsl:for-each>
          <xsl:for-each select="uspicture/*[@src] | pictures/*[@src]">
            <fo:block space-before="2mm">
              <fo:external-graphic src="url('{@src}')" content-width="40mm"/>
            </fo:block>
          </xsl:for-each>
          <fo:block break-before="page"><xsl:value-of select="comment"/></fo:block>
        </fo:flow>
      </fo:page-sequence>
    </fo:root>
  </xsl:template>
</xsl:stylesheet>
