<?xml version="1.0" encoding="UTF-8"?>
<!-- The common XHTML style sheet of the tests: headings and paragraphs of
     an XHTML report as blocks of one A4 page. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:fo="http://www.w3.org/1999/XSL/Format" xmlns:h="http://www.w3.org/1999/xhtml">
  <xsl:param name="font" select="'Myriad Pro'"/>
  <xsl:template match="/h:html">
    <fo:root>
      <fo:layout-master-set>
        <fo:simple-page-master master-name="A4" page-width="210mm" page-height="297mm" margin="20mm">
          <fo:region-body/>
        </fo:simple-page-master>
      </fo:layout-master-set>
      <fo:page-sequence master-reference="A4">
        <fo:flow flow-name="xsl-region-body" font-family="{$font}">
          <xsl:apply-templates select="h:body/*"/>
        </fo:flow>
      </fo:page-sequence>
    </fo:root>
  </xsl:template>
  <xsl:template match="h:h1">
    <fo:block font-size="16pt" space-after="4mm"><xsl:value-of select="."/></fo:block>
  </xsl:template>
  <xsl:template match="h:p">
    <fo:block><xsl:value-of select="."/></fo:block>
  </xsl:template>
</xsl:stylesheet>
