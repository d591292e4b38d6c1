<?xml version="1.0" encoding="UTF-8"?>
<!-- The test template's RTF style sheet: the title and the rows as plain
     paragraphs. -->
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
        <fo:flow flow-name="xsl-region-body" font-family="{$font}">
          <fo:block>RTF <xsl:value-of select="title"/></fo:block>
          <xsl:for-each select="row">
            <fo:block><xsl:value-of select="@item"/>: <xsl:value-of select="@value"/></fo:block>
          </xsl:for-each>
        </fo:flow>
      </fo:page-sequence>
    </fo:root>
  </xsl:template>
</xsl:stylesheet>
