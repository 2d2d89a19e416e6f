// The texts of the overview, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('money', {
  'Good morning': { lg: 'Wasuze otya', sw: 'Habari za asubuhi' },
  'Good afternoon': { lg: 'Osiibye otya', sw: 'Habari za mchana' },
  'Good evening': { lg: 'Osiibye otya', sw: 'Habari za jioni' },
  'This month': { lg: 'Omwezi guno', sw: 'Mwezi huu' },
  'Left': { lg: 'Ezisigaddewo', sw: 'Iliyobaki' },
  'Short by': { lg: 'Ebulako', sw: 'Upungufu' },
  'Your money': { lg: 'Ensimbi zo', sw: 'Pesa zako' },
  'Manage': { lg: 'Tegeka', sw: 'Simamia' },
  'Cash in hand': { lg: 'Ensimbi eziri mu ngalo', sw: 'Pesa taslimu mkononi' },
  'Counted by Tindo': { lg: 'Ebaliddwa Tindo', sw: 'Imehesabiwa na Tindo' },
  'Same as your last SMS': { lg: "Kye kimu n'obubaka bwo obusembayo", sw: 'Sawa na SMS yako ya mwisho' },
  'SMS says {amount}': { lg: 'SMS egamba {amount}', sw: 'SMS inasema {amount}' },
  '{amount} is marked untracked this month.': {
    lg: '{amount} ziwandiikiddwa nga tezimanyiddwa gye zaagenda omwezi guno.',
    sw: '{amount} zimewekwa kama hazijulikani zilikokwenda mwezi huu.',
  },
  'Where do you keep your money?': { lg: 'Ensimbi zo ozikuuma wa?', sw: 'Unaweka pesa zako wapi?' },
  'Add Cash, Mobile Money and Bank with what is in each today. Tindo then counts every shilling for you.': {
    lg: "Yongerako ensimbi enkalu, Mobile Money ne Bbanka n'ensimbi eziri mu buli kimu leero. Olwo Tindo ekubalira buli siringi.",
    sw: 'Ongeza Pesa taslimu, Mobile Money na Benki pamoja na kilichomo kwa kila moja leo. Kisha Tindo itakuhesabia kila shilingi.',
  },
  'Add Cash, Mobile Money and Bank with what is in each today. Tindo then counts every franc for you.': {
    lg: "Yongerako ensimbi enkalu, Mobile Money ne Bbanka n'ensimbi eziri mu buli kimu leero. Olwo Tindo ekubalira buli falanga.",
    sw: 'Ongeza Pesa taslimu, Mobile Money na Benki pamoja na kilichomo kwa kila moja leo. Kisha Tindo itakuhesabia kila faranga.',
  },
  'Add my money': { lg: 'Yongerako ensimbi zange', sw: 'Ongeza pesa zangu' },
  'Your money helper. Ask in English, Luganda or Swahili.': {
    lg: 'Omuyambi wo ku nsimbi. Buuza mu Lungereza, Luganda oba Luswayiri.',
    sw: 'Msaidizi wako wa pesa. Uliza kwa Kiingereza, Kiganda au Kiswahili.',
  },
  'Ask about your money\u2026': { lg: 'Buuza ku nsimbi zo\u2026', sw: 'Uliza kuhusu pesa zako\u2026' },
  'Ask': { lg: 'Buuza', sw: 'Uliza' },
  'Where is my money going this month?': { lg: 'Ensimbi zange zigenda wa omwezi guno?', sw: 'Pesa zangu zinaenda wapi mwezi huu?' },
  'Can I afford my next bills? What should I do first?': {
    lg: 'Nsobola okusasula ebisale byange ebiddako? Nsooke kukola ki?',
    sw: 'Je, naweza kulipa bili zangu zijazo? Nianze na nini?',
  },
  'How can I grow my profit?': { lg: 'Nnyinza ntya okwongera ku magoba gange?', sw: 'Ninawezaje kukuza faida yangu?' },
  'Nobody owes you money right now': { lg: 'Tewali akulinako bbanja kati', sw: 'Hakuna anayekudai sasa hivi' },
  'Nothing is late': { lg: 'Tewali kikeereye', sw: 'Hakuna kilichochelewa' },
  'Add a few transactions and insights will appear here.': {
    lg: "Wandiika entambula ntono, n'ebyo Tindo by'erabye bijja kulabikira wano.",
    sw: 'Ongeza miamala michache na maarifa yataonekana hapa.',
  },
  'point at a bar to see the amount': { lg: 'teeka akasongezo ku kikondo olabe omuwendo', sw: 'elekeza kwenye mstari uone kiasi' },
  'Last 6 months': { lg: 'Emyezi 6 egiyise', sw: 'Miezi 6 iliyopita' },
  'In': { lg: 'Eziyingidde', sw: 'Iliyoingia' },
  'Out': { lg: 'Ezifulumye', sw: 'Iliyotoka' },
  'Business spending': { lg: 'Ensaasaanya ya bizinensi', sw: 'Matumizi ya biashara' },
  'Personal spending': { lg: "Ensaasaanya ey'awaka", sw: 'Matumizi binafsi' },
  'No bills in the next 45 days.': { lg: 'Tewali bisale mu nnaku 45 eziddako.', sw: 'Hakuna bili katika siku 45 zijazo.' },
  'Today': { lg: 'Leero', sw: 'Leo' },
  'Add a payee when you record spending to see this.': {
    lg: "Wandiika gw'osasudde bw'owandiika ensaasaanya olabe kino.",
    sw: 'Ongeza uliyemlipa unaporekodi matumizi ili uone hii.',
  },
  'Start with one transaction': { lg: "Tandika n'entambula emu", sw: 'Anza na muamala mmoja' },
  'Your first transaction will bring this page to life. To add one, press {add}.': {
    lg: 'Entambula yo esooka ejja kuzuukusa omuko guno. Okugyongerako, nyiga {add}.',
    sw: 'Muamala wako wa kwanza utaupa ukurasa huu uhai. Kuuongeza, bonyeza {add}.',
  },
  'Your first transaction will bring this page to life. To add one, tap {add}.': {
    lg: 'Entambula yo esooka ejja kuzuukusa omuko guno. Okugyongerako, nyiga {add}.',
    sw: 'Muamala wako wa kwanza utaupa ukurasa huu uhai. Kuuongeza, gusa {add}.',
  },
});

// The back end's sentences on the overview, keyed by their English text with named slots
// (filled in by backSentence); each language puts the values where its words need them.
TindoI18n.add('money', {
  'You spent {percent}% of the money that came in this month.': {
    lg: 'Osaasaanyizza {percent}% ku nsimbi eziyingidde omwezi guno.',
    sw: 'Umetumia {percent}% ya pesa iliyoingia mwezi huu.',
  },
  'Money went out this month but none came in. Record your income so the picture is complete.': {
    lg: 'Ensimbi zifulumye omwezi guno naye tewali eziyingidde. Wandiika enyingiza yo olabe ekifaananyi kyonna.',
    sw: 'Pesa imetoka mwezi huu lakini hakuna iliyoingia. Rekodi mapato yako ili picha iwe kamili.',
  },
  'Biggest spending: {category} ({amount}).': {
    lg: 'Ensaasaanya esinga obunene: {category} ({amount}).',
    sw: 'Matumizi makubwa zaidi: {category} ({amount}).',
  },
  'You spend about {per_day} a day. At this pace the month ends near {month_end}.': {
    lg: "Osaasaanya nga {per_day} buli lunaku. Bw'ogenda bw'otyo, omwezi gunaggwaako ng'osaasaanyizza nga {month_end}.",
    sw: 'Unatumia karibu {per_day} kwa siku. Kwa mwendo huu, mwezi utaisha ukiwa umetumia karibu {month_end}.',
  },
  'Over budget on {category} by {amount}.': {
    lg: 'Embalirira ya {category} esukkiddwako {amount}.',
    sw: 'Umezidi bajeti ya {category} kwa {amount}.',
  },
  'Business spending {business} vs personal {personal}.': {
    lg: "Ensaasaanya ya bizinensi {business}, ey'awaka {personal}.",
    sw: 'Matumizi ya biashara {business} dhidi ya binafsi {personal}.',
  },
  'Mobile money fees cost you {amount} this month.': {
    lg: 'Omwezi guno osasudde {amount} ku bisale bya mobile money.',
    sw: 'Ada za mobile money zimekugharimu {amount} mwezi huu.',
  },
  '{amount} could not be traced. Logging small spends as they happen closes this gap.': {
    lg: "{amount} tezimanyiddwa gye zaagenda. Okuwandiika ensaasaanya entono amangu nga bw'ozikola kiziba ekituli kino.",
    sw: '{amount} hazikuweza kufuatiliwa. Kurekodi matumizi madogo yanapotokea kunaziba pengo hili.',
  },
  'No fees recorded this month.': {
    lg: 'Tewali bisale biwandiikiddwa omwezi guno.',
    sw: 'Hakuna ada zilizorekodiwa mwezi huu.',
  },
  '{kind} cost you most: {amount} ({percent}% of your fees).': {
    lg: 'Ebisale ebisinga obungi: {kind}, {amount} ({percent}% ku bisale byo).',
    sw: 'Ada nyingi zaidi: {kind}, {amount} ({percent}% ya ada zako).',
  },
  'That is about {each} for each withdrawal. Taking out cash less often, in bigger amounts, or paying by Mobile Money where you can, usually costs less.': {
    lg: "Ekyo kiri nga {each} buli lw'oggyayo ensimbi. Okuggyayo ensimbi emirundi mitono, nnyingi omulundi gumu, " +
      "oba okusasula ne Mobile Money we kisoboka, kitera okuba n'ebisale ebitono.",
    sw: 'Hiyo ni karibu {each} kwa kila utoaji wa pesa. Kutoa pesa mara chache, kwa kiasi kikubwa, ' +
      'au kulipa kwa Mobile Money inapowezekana, kwa kawaida hugharimu kidogo.',
  },
  'That is {amount} more than last month ({last_month}).': {
    lg: 'Ekyo kyeyongeddeko {amount} ku mwezi oguwedde ({last_month}).',
    sw: 'Hiyo ni {amount} zaidi ya mwezi uliopita ({last_month}).',
  },
  'That is {amount} less than last month ({last_month}).': {
    lg: 'Ekyo kikendeddeko {amount} ku mwezi oguwedde ({last_month}).',
    sw: 'Hiyo ni {amount} pungufu ya mwezi uliopita ({last_month}).',
  },
  'Over the last six months fees came to {amount}.': {
    lg: 'Mu myezi mukaaga egiyise, ebisale byawera {amount}.',
    sw: 'Katika miezi sita iliyopita ada zilifikia {amount}.',
  },
});

TindoI18n.addCounted({
  '{d} of {n} day of {month}': {
    lg: { one: 'Olunaku {d} ku {n} mu {month}', other: 'Olunaku {d} ku nnaku {n} mu {month}' },
    sw: { one: 'Siku {d} kati ya {n} ya {month}', other: 'Siku {d} kati ya {n} za {month}' },
  },
  '{goal}: {rest} still to set aside in {n} day, about {share} a day.': {
    lg: {
      one: '{goal}: {rest} zikyasigadde okuterekebwa mu lunaku {n}, nga {share} buli lunaku.',
      other: '{goal}: {rest} zikyasigadde okuterekebwa mu nnaku {n}, nga {share} buli lunaku.',
    },
    sw: {
      one: '{goal}: {rest} bado zinahitaji kuwekwa kando ndani ya siku {n}, karibu {share} kwa siku.',
      other: '{goal}: {rest} bado zinahitaji kuwekwa kando ndani ya siku {n}, karibu {share} kwa siku.',
    },
  },
  'You paid {amount} in fees this month, on {n} transaction.': {
    lg: {
      one: 'Omwezi guno osasudde {amount} ku bisale, ku ntambula {n}.',
      other: 'Omwezi guno osasudde {amount} ku bisale, ku ntambula {n}.',
    },
    sw: {
      one: 'Umelipa ada ya {amount} mwezi huu, kwenye muamala {n}.',
      other: 'Umelipa ada ya {amount} mwezi huu, kwenye miamala {n}.',
    },
  },
  '{n} payment is late': {
    lg: { one: 'Okusasula {n} kukeereye', other: 'Okusasula {n} kukeereye' },
    sw: { one: 'Malipo {n} yamechelewa', other: 'Malipo {n} yamechelewa' },
  },
  '{n} time': {
    lg: { one: 'omulundi {n}', other: 'emirundi {n}' },
    sw: { one: 'mara {n}', other: 'mara {n}' },
  },
});
