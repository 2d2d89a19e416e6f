// The texts of the business report and the tax guide, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('report', {
  'Six full months, {from} to {to}, ready to show a bank, SACCO or lender': {
    lg: 'Emyezi mukaaga emiramba, {from} okutuuka {to}, nga kyetegefu okulaga bbanka, SACCO oba awola ensimbi',
    sw: 'Miezi sita kamili, {from} hadi {to}, tayari kuonyesha benki, SACCO au mkopeshaji',
  },
  '{count} of 6 months in profit': { lg: '{count} ku myezi 6 gyali mu magoba', sw: '{count} kati ya miezi 6 yenye faida' },
  'Business, {months}': { lg: 'Bizinensi, {months}', sw: 'Biashara, {months}' },
  'profit, from {amount} in': { lg: 'amagoba, okuva ku {amount} eziyingidde', sw: 'faida, kutoka {amount} zilizoingia' },
  'Add your business name in {settings} so it is printed on the report.': {
    lg: 'Yongerako erinnya lya bizinensi yo mu {settings} liwandiikibwe ku lipoota.',
    sw: 'Ongeza jina la biashara yako katika {settings} ili lichapishwe kwenye ripoti.',
  },
  'The report counts money tagged {business} only. Money with a Mobile Money transaction ID can be checked against your {brands} statement, which is what makes the report believable to a lender. Saving your Mobile Money SMS in Tindo raises that share.': {
    lg: "Lipoota ebala ensimbi ezaateekebwako {business} zokka. Ensimbi ezirina ennamba y'okusasula eya Mobile Money zisobola okukeberwa ku sitatimenti yo eya {brands}, " +
      "ekyo kye kifuula lipoota okukkirizibwa awola ensimbi. Okutereka SMS zo eza Mobile Money mu Tindo kyongera omugabo ogwo.",
    sw: 'Ripoti inahesabu pesa zilizowekwa alama {business} pekee. Pesa zenye namba ya muamala ya Mobile Money zinaweza kulinganishwa na taarifa yako ya {brands}, ' +
      'jambo linaloifanya ripoti iaminike kwa mkopeshaji. Kuhifadhi SMS zako za Mobile Money katika Tindo kunaongeza sehemu hiyo.',
  },
  'from {turnover} in {span}, about {projected} for the year': {
    lg: 'okuva ku {turnover} eziyingidde {span}, nga {projected} mu mwaka',
    sw: 'kutoka {turnover} zilizoingia {span}, karibu {projected} kwa mwaka',
  },
  'from {turnover} for the year': { lg: 'okuva ku {turnover} mu mwaka', sw: 'kutoka {turnover} kwa mwaka' },
  'Return due {date}.': { lg: 'Okwanjula omusolo kukomekkerera {date}.', sw: 'Ritani inatakiwa {date}.' },
  'This is a guide to plan with, not tax advice or a URA return. It uses the presumptive tax table from July 2020 and the URA rules as Tindo last checked them ({checked}). Rules change, so confirm with URA or an accountant before you pay or file.': {
    lg: "Buno bulagirizi bwa kuteekateeka, si magezi ga musolo wadde okwanjula omusolo eri URA. Bukozesa ekipande ky'omusolo " +
      'ogw\'okuteebereza okuva mu Julaayi 2020 n\'amateeka ga URA nga Tindo bwe yasembayo okugakebera ({checked}). ' +
      "Amateeka gakyuka, kale kakasa ne URA oba omubazi w'ebitabo nga tonnasasula oba okwanjula.",
    sw: 'Huu ni mwongozo wa kupanga, si ushauri wa kodi wala ritani ya URA. Unatumia jedwali la kodi ya makadirio la Julai 2020 ' +
      'na sheria za URA kama Tindo ilivyozikagua mara ya mwisho ({checked}). Sheria hubadilika, kwa hivyo thibitisha na URA au mhasibu kabla ya kulipa au kuwasilisha.',
  },
  // Words the transaction list and the Wi-Fi copy still show on their own.
  'to': { lg: 'okutuuka', sw: 'hadi' },
  'in': { lg: 'eziyingidde', sw: 'zilizoingia' },
  'Save as PDF': { lg: 'Tereka nga PDF', sw: 'Hifadhi kama PDF' },
  'Profit': { lg: 'Amagoba', sw: 'Faida' },
  'Business, 6 months': { lg: 'Bizinensi, emyezi 6', sw: 'Biashara, miezi 6' },
  'Business, fees included': { lg: "Bizinensi, n'ebisale", sw: 'Biashara, pamoja na ada' },
  'Average a month': { lg: 'Kigero buli mwezi', sw: 'Wastani kwa mwezi' },
  'Each month': { lg: 'Buli mwezi', sw: 'Kila mwezi' },
  'Month': { lg: 'Omwezi', sw: 'Mwezi' },
  'Tax guide': { lg: "Obulagirizi ku musolo", sw: 'Mwongozo wa kodi' },
  'Estimate': { lg: 'Kuteebereza', sw: 'Makadirio' },
  'Working it out...': { lg: 'Kibalibwa...', sw: 'Inakokotolewa...' },
  'This year': { lg: 'Omwaka guno', sw: 'Mwaka huu' },
  'Last year': { lg: 'Omwaka oguwedde', sw: 'Mwaka uliopita' },
  'Normal tax': { lg: 'Omusolo ogwa bulijjo', sw: 'Kodi ya kawaida' },
  'No business money was recorded in these six months, so this report has nothing to show yet. Tag business money as Business when you record it.': {
    lg: "Tewali nsimbi za bizinensi ezaawandiikibwa mu myezi gino omukaaga, n'olwekyo lipoota eno tennaba kuba na kyakulaga. " +
      'Ensimbi za bizinensi ziteekeko Bizinensi ng\'oziwandiika.',
    sw: 'Hakuna pesa za biashara zilizorekodiwa katika miezi hii sita, kwa hivyo ripoti hii bado haina cha kuonyesha. ' +
      'Weka alama ya Biashara kwenye pesa za biashara unapozirekodi.',
  },
  'The report covers the six full months before this one, so it begins once your first full month is over: business money you record this month shows here from {date}.': {
    lg: 'Lipoota ebala emyezi mukaaga emiramba egiri emabega w\'omwezi guno, n\'olwekyo etandika ng\'omwezi gwo ogusooka omulamba guwedde: ' +
      'ensimbi za bizinensi z\'owandiika omwezi guno zirabika wano okuva {date}.',
    sw: 'Ripoti inahesabu miezi sita kamili kabla ya huu, kwa hivyo inaanza mwezi wako wa kwanza kamili ukiisha: ' +
      'pesa za biashara unazorekodi mwezi huu zitaonekana hapa kuanzia {date}.',
  },
  'Report saved': { lg: 'Lipoota eterekeddwa', sw: 'Ripoti imehifadhiwa' },
  'Report saved to {path}': { lg: 'Lipoota eterekeddwa mu {path}', sw: 'Ripoti imehifadhiwa kwenye {path}' },
});

// The back end's sentences of the report and the tax guide, keyed by their English text with
// named slots (filled in by backSentence).
TindoI18n.add('report', {
  'Over six months the business took in {in} and spent {out}, a loss of {size}.': {
    lg: "Mu myezi mukaaga bizinensi yayingiza {in} n'esaasaanya {out}, n'efiirwa {size}.",
    sw: 'Katika miezi sita biashara iliingiza {in} na kutumia {out}, hasara ya {size}.',
  },
  'Over six months the business took in {in} and spent {out}, a profit of {size}.': {
    lg: "Mu myezi mukaaga bizinensi yayingiza {in} n'esaasaanya {out}, n'efunamu amagoba {size}.",
    sw: 'Katika miezi sita biashara iliingiza {in} na kutumia {out}, faida ya {size}.',
  },
  'On average {in} came in each month and {profit} was left after costs.': {
    lg: "Ku kigero, {in} zaayingiranga buli mwezi, ne {profit} ne zisigalawo oluvannyuma lw'ensaasaanya.",
    sw: 'Kwa wastani {in} ziliingia kila mwezi na {profit} zilibaki baada ya gharama.',
  },
  '{profit_months} of {months} months made a profit.': {
    lg: 'Emyezi {profit_months} ku {months} gyavaamu amagoba.',
    sw: 'Miezi {profit_months} kati ya {months} ilipata faida.',
  },
  'Best month: {best} ({best_profit}). Weakest month: {worst} ({worst_profit}).': {
    lg: 'Omwezi ogwasinga: {best} ({best_profit}). Omwezi ogwasinga obunafu: {worst} ({worst_profit}).',
    sw: 'Mwezi bora: {best} ({best_profit}). Mwezi dhaifu zaidi: {worst} ({worst_profit}).',
  },
  '{percent}% of the money received carries a Mobile Money transaction ID, so it can be checked against the MTN or Airtel statement.': {
    lg: "{percent}% ku nsimbi ezaafunibwa zirina ennamba y'okusasula eya Mobile Money, n'olwekyo zisobola okukeberwa ku sitatimenti ya MTN oba Airtel.",
    sw: '{percent}% ya pesa zilizopokelewa zina namba ya muamala ya Mobile Money, kwa hivyo zinaweza kulinganishwa na taarifa ya MTN au Airtel.',
  },
  '{percent}% of the money received carries a Mobile Money transaction ID, so it can be checked against the M-PESA or Airtel statement.': {
    lg: "{percent}% ku nsimbi ezaafunibwa zirina ennamba y'okusasula eya Mobile Money, n'olwekyo zisobola okukeberwa ku sitatimenti ya M-PESA oba Airtel.",
    sw: '{percent}% ya pesa zilizopokelewa zina namba ya muamala ya Mobile Money, kwa hivyo zinaweza kulinganishwa na taarifa ya M-PESA au Airtel.',
  },
  '{percent}% of the money received carries a Mobile Money transaction ID, so it can be checked against the M-Pesa, Mixx or Airtel statement.': {
    lg: "{percent}% ku nsimbi ezaafunibwa zirina ennamba y'okusasula eya Mobile Money, n'olwekyo zisobola okukeberwa ku sitatimenti ya M-Pesa, Mixx oba Airtel.",
    sw: '{percent}% ya pesa zilizopokelewa zina namba ya muamala ya Mobile Money, kwa hivyo zinaweza kulinganishwa na taarifa ya M-Pesa, Mixx au Airtel.',
  },
  'Records were kept on {recorded} of the {days} days in the period.': {
    lg: "Ebiwandiiko byakuumibwa ku nnaku {recorded} ku nnaku {days} ez'ekiseera kino.",
    sw: 'Kumbukumbu ziliwekwa siku {recorded} kati ya siku {days} za kipindi hiki.',
  },
  'Customers owe the business {amount}, of which {overdue} is overdue.': {
    lg: 'Bizinensi ebanja bakasitoma {amount}, ku zo {overdue} ziyise ku lunaku lwazo.',
    sw: 'Wateja wanadaiwa na biashara {amount}, ambapo {overdue} zimechelewa.',
  },
  'Customers owe the business {amount}.': {
    lg: 'Bizinensi ebanja bakasitoma {amount}.',
    sw: 'Wateja wanadaiwa na biashara {amount}.',
  },
  'No business money in is recorded yet, so there is nothing to work out. Mark sales as Business to see a guide here.': {
    lg: "Tewannaba kuwandiika nsimbi za bizinensi eziyingidde, n'olwekyo tewali kya kubala. Ebyatundibwa biteekeko Bizinensi olabe obulagirizi wano.",
    sw: 'Bado hakuna mapato ya biashara yaliyorekodiwa, kwa hivyo hakuna cha kukokotoa. Weka alama ya Biashara kwenye mauzo ili uone mwongozo hapa.',
  },
  'That is over UGX 150 million, so presumptive tax would not apply. The business would file a normal income tax return on its profit. Talk to an accountant before {due}.': {
    lg: "Ezo zisukka UGX obukadde 150, n'olwekyo omusolo ogw'okuteebereza tegwandikoze. Bizinensi yandyanjudde omusolo ogwa bulijjo ku magoba gaayo. " +
      "Yogera n'omubazi w'ebitabo nga {due} tennatuuka.",
    sw: 'Hiyo ni zaidi ya UGX milioni 150, kwa hivyo kodi ya makadirio isingehusika. Biashara ingewasilisha ritani ya kawaida ya kodi ya mapato kwa faida yake. ' +
      'Ongea na mhasibu kabla ya {due}.',
  },
  'Turnover under UGX 10 million a year has paid no presumptive tax under the 2020 table.': {
    lg: "Ebitundibwa ebitasukka UGX obukadde 10 mu mwaka tebisasulirwa musolo gw'okuteebereza okusinziira ku kipande kya 2020.",
    sw: 'Mauzo chini ya UGX milioni 10 kwa mwaka hayajalipa kodi ya makadirio chini ya jedwali la 2020.',
  },
  'Presumptive tax for that would be about {with} a year if you show URA your records (Tindo is your records), or {without} without records.': {
    lg: "Omusolo ogw'okuteebereza ku ezo gwandibadde nga {with} mu mwaka bw'olaga URA ebiwandiiko byo (Tindo bye biwandiiko byo), oba {without} awatali biwandiiko.",
    sw: 'Kodi ya makadirio kwa hilo ingekuwa karibu {with} kwa mwaka ukionyesha URA kumbukumbu zako (Tindo ndiyo kumbukumbu zako), au {without} bila kumbukumbu.',
  },
  'Last year ({year}) the business took in {amount}, over the presumptive limit. Its return is due by {due}.': {
    lg: "Omwaka oguwedde ({year}) bizinensi yayingiza {amount}, okusukka ekkomo ly'omusolo ogw'okuteebereza. Omusolo gwagwo gwanjulwa nga {due} tennatuuka.",
    sw: 'Mwaka uliopita ({year}) biashara iliingiza {amount}, zaidi ya kikomo cha kodi ya makadirio. Ritani yake inatakiwa kufikia {due}.',
  },
  'Last year ({year}) the business took in {amount}; no presumptive tax was due on that (under UGX 10 million). Its return is due by {due}.': {
    lg: "Omwaka oguwedde ({year}) bizinensi yayingiza {amount}; ku ezo tewaaliwo musolo gw'okuteebereza (wansi wa UGX obukadde 10). Omusolo gwagwo gwanjulwa nga {due} tennatuuka.",
    sw: 'Mwaka uliopita ({year}) biashara iliingiza {amount}; hakukuwa na kodi ya makadirio juu ya hilo (chini ya UGX milioni 10). Ritani yake inatakiwa kufikia {due}.',
  },
  'Last year ({year}) the business took in {amount}; presumptive tax on that was about {tax} with records. Its return is due by {due}.': {
    lg: "Omwaka oguwedde ({year}) bizinensi yayingiza {amount}; omusolo ogw'okuteebereza ku ezo gwali nga {tax} ng'olina ebiwandiiko. Omusolo gwagwo gwanjulwa nga {due} tennatuuka.",
    sw: 'Mwaka uliopita ({year}) biashara iliingiza {amount}; kodi ya makadirio juu ya hilo ilikuwa karibu {tax} ukiwa na kumbukumbu. Ritani yake inatakiwa kufikia {due}.',
  },
  'Sales are above the VAT line (UGX 75 million in three months or UGX 300 million a year). The business must register for VAT and use EFRIS. Talk to URA or an accountant now.': {
    lg: "Ebitundibwa bisukka ku kkomo lya VAT (UGX obukadde 75 mu myezi esatu oba UGX obukadde 300 mu mwaka). Bizinensi erina okwewandiisa ku VAT n'ekozesa EFRIS. " +
      "Yogera ne URA oba omubazi w'ebitabo kati.",
    sw: 'Mauzo yako juu ya kiwango cha VAT (UGX milioni 75 katika miezi mitatu au UGX milioni 300 kwa mwaka). Biashara lazima ijisajili kwa VAT na itumie EFRIS. ' +
      'Ongea na URA au mhasibu sasa.',
  },
  'Your best three months brought in {amount}, close to the VAT line of UGX 75 million in three months. Watch this.': {
    lg: 'Emyezi gyo esatu egyasinga gyayingiza {amount}, kumpi n\'ekkomo lya VAT erya UGX obukadde 75 mu myezi esatu. Kino kirondoole.',
    sw: 'Miezi yako mitatu bora iliingiza {amount}, karibu na kiwango cha VAT cha UGX milioni 75 katika miezi mitatu. Fuatilia hili.',
  },
  'Doctors, dentists, architects, engineers, accountants, lawyers, entertainers, utilities and builders cannot use presumptive tax. If that is your work, ask an accountant.': {
    lg: "Abasawo, abasawo b'amannyo, abakubi b'ebifaananyi by'ennyumba, bayinginiya, ababazi b'ebitabo, bannamateeka, abasanyusa abantu, " +
      "abagaba amazzi n'amasannyalaze n'abazimbi tebasobola kukozesa musolo gw'okuteebereza. Bw'oba ogwo gwe mulimu gwo, buuza omubazi w'ebitabo.",
    sw: 'Madaktari, madaktari wa meno, wasanifu majengo, wahandisi, wahasibu, wanasheria, wasanii wa burudani, watoa huduma za maji na umeme na ' +
      'wajenzi hawawezi kutumia kodi ya makadirio. Ikiwa hiyo ndiyo kazi yako, muulize mhasibu.',
  },
});

// The tax guide's first sentence counts months.
TindoI18n.addCounted({
  'So far in {year} the business has taken in {amount} over {n} month. At that pace the year comes to about {projected}.': {
    lg: {
      one: "Okutuusa kati mu {year} bizinensi eyingizza {amount} mu mwezi {n}. Bw'egenda bw'etyo, omwaka gunaggwaako nga {projected}.",
      other: "Okutuusa kati mu {year} bizinensi eyingizza {amount} mu myezi {n}. Bw'egenda bw'etyo, omwaka gunaggwaako nga {projected}.",
    },
    sw: {
      one: 'Hadi sasa katika {year} biashara imeingiza {amount} kwa mwezi {n}. Kwa mwendo huo mwaka utafikia karibu {projected}.',
      other: 'Hadi sasa katika {year} biashara imeingiza {amount} kwa miezi {n}. Kwa mwendo huo mwaka utafikia karibu {projected}.',
    },
  },
});
