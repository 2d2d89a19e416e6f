// The texts of the business report and the tax guide, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('report', {
  'Six full months,': { lg: 'Emyezi mukaaga emiramba,', sw: 'Miezi sita kamili,' },
  'to': { lg: 'okutuuka', sw: 'hadi' },
  ', ready to show a bank, SACCO or lender': {
    lg: ', nga kyetegefu okulaga bbanka, SACCO oba awola ensimbi',
    sw: ', tayari kuonyesha benki, SACCO au mkopeshaji',
  },
  'Save as PDF': { lg: 'Tereka nga PDF', sw: 'Hifadhi kama PDF' },
  'Profit': { lg: 'Amagoba', sw: 'Faida' },
  'of 6 months in profit': { lg: 'ku myezi 6 gyali mu magoba', sw: 'kati ya miezi 6 yenye faida' },
  'Business, 6 months': { lg: 'Bizinensi, emyezi 6', sw: 'Biashara, miezi 6' },
  'Business, fees included': { lg: "Bizinensi, n'ebisale", sw: 'Biashara, pamoja na ada' },
  'Average a month': { lg: 'Kigero buli mwezi', sw: 'Wastani kwa mwezi' },
  'profit, from': { lg: 'amagoba, okuva ku', sw: 'faida, kutoka' },
  'in': { lg: 'eziyingidde', sw: 'zilizoingia' },
  'Each month': { lg: 'Buli mwezi', sw: 'Kila mwezi' },
  'Month': { lg: 'Omwezi', sw: 'Mwezi' },
  'Add your business name in': { lg: "Yongerako erinnya lya bizinensi yo mu", sw: 'Ongeza jina la biashara yako katika' },
  'so it is printed on the report.': { lg: 'liwandiikibwe ku lipoota.', sw: 'ili lichapishwe kwenye ripoti.' },
  'The report counts money tagged': { lg: 'Lipoota ebala ensimbi ezaateekebwako', sw: 'Ripoti inahesabu pesa zilizowekwa alama' },
  'only. Money with a Mobile Money transaction ID can be checked against your MTN or Airtel statement, which is what makes the report believable to a lender. Saving your Mobile Money SMS in Tindo raises that share.': {
    lg: "zokka. Ensimbi ezirina ennamba y'okusasula eya Mobile Money zisobola okukeberwa ku sitatimenti yo eya MTN oba Airtel, " +
      "ekyo kye kifuula lipoota okukkirizibwa awola ensimbi. Okutereka SMS zo eza Mobile Money mu Tindo kyongera omugabo ogwo.",
    sw: 'pekee. Pesa zenye namba ya muamala ya Mobile Money zinaweza kulinganishwa na taarifa yako ya MTN au Airtel, ' +
      'jambo linaloifanya ripoti iaminike kwa mkopeshaji. Kuhifadhi SMS zako za Mobile Money katika Tindo kunaongeza sehemu hiyo.',
  },
  'Tax guide': { lg: "Obulagirizi ku musolo", sw: 'Mwongozo wa kodi' },
  'Estimate': { lg: 'Kuteebereza', sw: 'Makadirio' },
  'Working it out...': { lg: 'Kibalibwa...', sw: 'Inakokotolewa...' },
  'This year': { lg: 'Omwaka guno', sw: 'Mwaka huu' },
  'Last year': { lg: 'Omwaka oguwedde', sw: 'Mwaka uliopita' },
  'Normal tax': { lg: 'Omusolo ogwa bulijjo', sw: 'Kodi ya kawaida' },
  'from': { lg: 'okuva ku', sw: 'kutoka' },
  'about': { lg: 'nga', sw: 'karibu' },
  'for the year': { lg: 'mu mwaka', sw: 'kwa mwaka' },
  'Return due': { lg: 'Okwanjula omusolo kukomekkerera', sw: 'Ritani inatakiwa' },
  'This is a guide to plan with, not tax advice or a URA return. It uses the presumptive tax table from July 2020 and the URA rules as Tindo last checked them (': {
    lg: "Buno bulagirizi bwa kuteekateeka, si magezi ga musolo wadde okwanjula omusolo eri URA. Bukozesa ekipande ky'omusolo " +
      'ogw\'okuteebereza okuva mu Julaayi 2020 n\'amateeka ga URA nga Tindo bwe yasembayo okugakebera (',
    sw: 'Huu ni mwongozo wa kupanga, si ushauri wa kodi wala ritani ya URA. Unatumia jedwali la kodi ya makadirio la Julai 2020 ' +
      'na sheria za URA kama Tindo ilivyozikagua mara ya mwisho (',
  },
  '). Rules change, so confirm with URA or an accountant before you pay or file.': {
    lg: "). Amateeka gakyuka, kale kakasa ne URA oba omubazi w'ebitabo nga tonnasasula oba okwanjula.",
    sw: '). Sheria hubadilika, kwa hivyo thibitisha na URA au mhasibu kabla ya kulipa au kuwasilisha.',
  },
  'No business money was recorded in these six months, so this report has nothing to show yet. Tag business money as Business when you record it.': {
    lg: "Tewali nsimbi za bizinensi ezaawandiikibwa mu myezi gino omukaaga, n'olwekyo lipoota eno tennaba kuba na kyakulaga. " +
      'Ensimbi za bizinensi ziteekeko Bizinensi ng\'oziwandiika.',
    sw: 'Hakuna pesa za biashara zilizorekodiwa katika miezi hii sita, kwa hivyo ripoti hii bado haina cha kuonyesha. ' +
      'Weka alama ya Biashara kwenye pesa za biashara unapozirekodi.',
  },
});
